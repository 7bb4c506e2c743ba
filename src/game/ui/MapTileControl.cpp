#include "game/ui/MapTileControl.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Constants.h"
#include "game/ui/MapUFO.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MapTileControl);

namespace {

template <typename Write>
void ForEachMaterial(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, Write write) {
    for (const auto& r : renderers) {
        engine::MeshRenderer* renderer = r.Get();
        if (!renderer) continue;
        // The renderer's own copies: the sweep is per tile, not on the shared material.
        for (const engine::MaterialRef& m : renderer->materials())
            if (m) write(*m);
    }
}

}  // namespace

void MapTileControl::SetTopAndBottom(float topY, float botY) {
    ForEachMaterial(meshRends, [&](engine::Material& m) {
        m.SetFloat(Constants::topHeightID, topY);
        m.SetFloat(Constants::lowHeightID, botY);
    });
}

void MapTileControl::SetProgress(float progress) {
    ForEachMaterial(meshRends, [&](engine::Material& m) { m.SetFloat(Constants::progressID, progress); });
}

void MapTileControl::SetTileAlreadyLiberated(bool liberated, float wheelTopY, float wheelBotY) {
    if (meshRends.empty()) engine::Log::Warning("mesh rends null");
    SetTopAndBottom(wheelTopY, wheelBotY);
    SetProgress(liberated ? 1.0f : 0.0f);
    for (const auto& u : mapUFOs)
        if (MapUFO* ufo = u.Get()) ufo->gameObject().SetActive(!liberated);
}

void MapTileControl::Liberate() {
    StartRoutine(LiberateTileCR());
}

// Frame by frame, from the frame it starts (L0):
//   L0: the UFOs are told when to fall: UFO k at tileRevealTime / (UFOs + 2) * (k + 1) s; the
//     band is set around the tile and the first step of progress is written with L0's frame time.
//   Every later frame: progress = time so far / tileRevealTime, until tileRevealTime has passed.
//   The frame after that: progress 2 marks the end.
engine::Routine MapTileControl::LiberateTileCR() {
    float timer = 0.0f;
    const float step = tileRevealTime / static_cast<float>(mapUFOs.size() + 2);
    for (size_t k = 0; k < mapUFOs.size(); ++k)
        if (MapUFO* ufo = mapUFOs[k].Get()) ufo->ShootDownUFO(step * static_cast<float>(k + 1));
    const float tileY = transform().position().y;
    SetTopAndBottom(tileY + tileTopY, tileY + tileBotY);
    while (timer < tileRevealTime) {
        timer += engine::Time::deltaTime();
        SetProgress(timer / tileRevealTime);
        co_await engine::NextFrame();
    }
    SetProgress(liberatedDone);
}

void MapTileControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("meshRends", meshRends);
    v.Field("tileRevealTime", tileRevealTime);
    v.Field("mapUFOs", mapUFOs);
    v.Field("tileBotY", tileBotY);
    v.Field("tileTopY", tileTopY);
    v.Field("standPos", standPos);
}

}  // namespace game
