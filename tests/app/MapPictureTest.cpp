// The shipped map's tile as the window draws it: its liberation sweeps up the tile with the
// progress the tile control writes, from the occupied grey to the stone age's green grass.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/GameStart.h"
#include "engine/base/MathUtil.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlFixture.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/ui/MapTileControl.h"

using namespace engine;
using namespace window_testing;

namespace {

bool Green(Rgb p) {
    return p.g > p.r + 25 && p.g > p.b + 25;
}

}  // namespace

class MapPicture : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        Content::SetRoot(PELLOWICK_SOURCE_DIR "/content");
        ModelLibrary::Install();  // the tile is a model
        app::HandOverRenderConventions();
    }
    void TearDown() override {
        Content::SetRoot({});
        GlFixture::TearDown();
    }
};

TEST_F(MapPicture, TheTilesLiberationSweepsUpTheTile) {
    GameObject* mapTemplate = Content::LoadTemplate("templates/map.json");
    ASSERT_TRUE(mapTemplate);
    GameObject* map = Instantiate(*mapTemplate);
    ASSERT_TRUE(map);
    std::vector<game::MapTileControl*> tiles;
    map->GetComponentsInChildren<game::MapTileControl>(tiles, true);
    ASSERT_FALSE(tiles.empty());
    game::MapTileControl& tile = *tiles[0];
    ASSERT_FALSE(tile.meshRends.empty());
    // The map lays the tiles out on the wheel's rim; here every zone stands at the wheel's centre,
    // so only this tile is drawn: the zone scaler shows, the wheel, the other zones and the king
    // do not.
    GameObject& scaler = tile.transform().parent()->gameObject();
    for (const Transform* t : map->transform().children())
        t->gameObject().SetActive(t == &scaler.transform());
    for (const Transform* t : scaler.transform().children())
        if (t != &tile.transform()) t->gameObject().SetActive(false);
    // Tilted towards the camera as on the wheel's rim, so one edge stands higher than the other;
    // only the tile itself is drawn.
    tile.transform().SetLocalRotation(Euler(-35.0f, 0.0f, 0.0f));
    for (const Transform* t : tile.transform().children())
        if (&t->gameObject() != &tile.meshRends[0]->gameObject()) t->gameObject().SetActive(false);
    const Vector3 at = tile.transform().position();

    GameObject* camObject = GameObject::Create("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    camObject->transform().SetPosition(at + Vector3(0.0f, 0.5f, -1.0f));
    camObject->transform().SetRotation(LookRotation(at - camObject->transform().position(), {0, 1, 0}));
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    sun->transform().SetRotation(Euler(50.0f, 20.0f, 0.0f));

    const Transform& mesh = tile.meshRends[0]->transform();
    // Two points on the grass where the King stands, in front of and behind him.
    Vector3 low = mesh.TransformPoint({0.0f, 0.0f, -0.07f});
    Vector3 high = mesh.TransformPoint({0.0f, 0.0f, 0.05f});
    if (low.y > high.y) std::swap(low, high);
    const float y = at.y;
    // The progress whose line runs half-way between them.
    const float between = ((low.y + high.y) * 0.5f - (y + tile.tileBotY)) / (tile.tileTopY - tile.tileBotY);
    ASSERT_GT(between, 0.0f);
    ASSERT_LT(between, 1.0f);
    struct Case {
        float progress;
        bool lowGreen, highGreen;
    };
    for (const Case c : {Case{0.0f, false, false}, Case{between, true, false}, Case{1.0f, true, true}}) {
        tile.SetTopAndBottom(y + tile.tileTopY, y + tile.tileBotY);
        tile.SetProgress(c.progress);
        Draw();
        const Rgb l = At(camera->WorldToScreenPoint(low)), h = At(camera->WorldToScreenPoint(high));
        EXPECT_EQ(Green(l), c.lowGreen) << "progress " << c.progress << ", lower edge " << l;
        EXPECT_EQ(Green(h), c.highGreen) << "progress " << c.progress << ", upper edge " << h;
    }
}
