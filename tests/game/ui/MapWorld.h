/*
 * Builds the scene the map tests share, on top of the level world, with short ways to read a tile,
 * its progress and its stand. The constructor creates the map and wheel, then the zones with their
 * parts, then the king, and loads the level only when all of them are linked. Positions, curves
 * and counts are simple enough for expected results to be worked out by hand.
 */
#pragma once
// A level (with a level manager over a twelve-level funnel) whose time-zone map is built in code:
// zones on a wheel, each tile with one material, a stand for the king and, optionally, UFOs.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MaterialRef.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/common/Constants.h"
#include "game/level/LevelWorld.h"
#include "game/ui/KingCounter.h"
#include "game/ui/MapControl.h"
#include "game/ui/MapTileControl.h"
#include "game/ui/MapUFO.h"
#include "game/ui/TimeZone.h"

namespace game_test {

struct MapWorld : LevelWorld {
    game::MapControl* map = nullptr;
    game::KingCounter* king = nullptr;
    std::vector<game::TimeZone*> zones;
    engine::GameObject* top = nullptr;

    explicit MapWorld(int zoneCount = 6, int ufosPerTile = 0) : LevelWorld(true) {
        // Level n plays scene n + 2, so level 7 is scene 9.
        manager->levelFunnels[0].sceneNumbers = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        auto* root = engine::GameObject::Create("Map");
        map = root->AddComponent<game::MapControl>();
        auto* scaler = engine::GameObject::Create("Scaler", &root->transform());
        // Wheel and zones hang below this object, so they stay inactive in the scene until the map
        // switches it on.
        scaler->SetActive(false);
        map->zoneScaler = scaler;
        auto* wheel = engine::GameObject::Create("Wheel", &scaler->transform());
        wheel->transform().SetPosition({0.0f, 1.0f, 0.0f});
        map->wheelOfTime = wheel;
        map->wheelTop = 0.5f;
        map->wheelBot = 0.25f;
        top = engine::GameObject::Create("Top", &root->transform());
        top->transform().SetPosition({0.0f, 3.0f, 0.0f});
        map->timeTravelPos = top;
        // Straight curves make progress equal to the share of time passed, so half the time is
        // half the way.
        map->timeTravelCurveX = map->timeTravelCurveY = map->timeTravelCurveZ =
            engine::AnimationCurve::Linear(0, 0, 1, 1);
        map->wheelSpinCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        for (int i = 0; i < zoneCount; ++i) {
            auto* tileObject = engine::GameObject::Create("Zone " + std::to_string(i), &scaler->transform());
            auto* zone = tileObject->AddComponent<game::TimeZone>();
            auto* tile = tileObject->AddComponent<game::MapTileControl>();
            zone->tileName = "Era " + std::to_string(i);
            // A different count for each zone lets a sum tell which zones went into it: 1 + 2 + 3
            // = 6 before zone 3.
            zone->rescuedThisLevel = i + 1;
            zone->mapTileControl = tile;
            auto* renderer = tileObject->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(engine::MaterialRef::Named("mapTestTile"));
            tile->meshRends.push_back(renderer);
            auto* stand = engine::GameObject::Create("Stand", &tileObject->transform());
            stand->transform().SetPosition({static_cast<float>(i), 0.0f, 5.0f});
            tile->standPos = stand;
            zone->title = engine::GameObject::Create("Title", &tileObject->transform());
            zone->gemSpriteImage = engine::GameObject::Create("Gem", &tileObject->transform());
            zone->gemCountText =
                engine::GameObject::Create("Count", &tileObject->transform())->AddComponent<engine::Text>();
            for (int k = 0; k < ufosPerTile; ++k) {
                auto* ufoObject = engine::GameObject::Create("UFO", &tileObject->transform());
                auto* ufo = ufoObject->AddComponent<game::MapUFO>();
                auto* boom = engine::GameObject::Create("Boom", &ufoObject->transform());
                // Starts switched off, as the UFO test takes its activation for the moment the UFO
                // begins to fall.
                boom->SetActive(false);
                ufo->deathParticles = boom;
                tile->mapUFOs.push_back(ufo);
            }
            map->timeZones.push_back(zone);
            zones.push_back(zone);
        }
        auto* kingObject = engine::GameObject::Create("King", &root->transform());
        king = kingObject->AddComponent<game::KingCounter>();
        king->kingBody = engine::GameObject::Create("Body", &kingObject->transform());
        map->alienKingCounter = king;
        level->mapControl = map;
        LoadToStartPanel();
    }

    game::MapTileControl* Tile(int i) const { return zones[static_cast<size_t>(i)]->mapTileControl.Get(); }
    // Needs at least one mesh on the tile. The tiles begin with the same named material but show
    // different progress, so the value is read per renderer through materials().
    float Progress(int i) const {
        return Tile(i)->meshRends[0]->materials()[0]->GetFloat(game::Constants::progressID);
    }
    void SetLevel(int levelNo) { manager->currentLevelNo = levelNo; }
    // The stand is a child of its tile and moves with the wheel, so read this after the layout
    // being checked, not before.
    engine::Vector3 Stand(int i) const { return Tile(i)->standPos->transform().position(); }
};

}  // namespace game_test
