/*
 * Builds the demo scene in one call and hands back pointers to the parts a picture test wants to
 * change or look at. The build clears the material library and sets the X-ray layers before it
 * makes any object, then adds the camera, light, boxes, scanner screen and interface to the active
 * scene, creating one if there is none. Flat, clearly different colours let a test tell from a
 * pixel which surface was drawn there.
 */
#pragma once
// A small scene made in code for the picture checks: a camera looking along +Z, a light, ground
// on layer 0, a person-sized box whose outside is on layer 7 and inside on layer 6, a box on
// layer 12, a scanner screen over the left half of the person, and an interface panel with an
// image and a text.
#include <string>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gl/SceneFrame.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/XraySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace window_testing {

// The X-ray conventions these scenes use, handed to the engine as the game does.
inline constexpr std::string_view kScreenAmount = "_ScreenOn";
// Each mask has one bit per layer: layer 12 gives 4096, layer 6 gives 64, and layers 0 and 6
// together give 65. The settings are shared state, so they stay in force after the scene that set
// them. Layer 7, the outside of the person, is in none of these masks.
inline void UseXrayLayers() {
    auto& x = engine::XraySettings::current();
    x.hiddenLayers = 1u << 12;
    x.insideLayers = 1u << 6;
    x.screenLayers = (1u << 0) | (1u << 6);
    x.screenAmountProperty = std::string(kScreenAmount);
}

// Tests compare pixels with these values, so they must stay further apart than the comparison's
// tolerance.
inline constexpr engine::Color kOutside{0.0f, 0.8f, 0.0f, 1.0f};
inline constexpr engine::Color kInside{0.9f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color kHidden{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr engine::Color kScreenOff{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr engine::Color kBackground{0.2f, 0.2f, 0.3f, 1.0f};
inline constexpr engine::Color kPanel{1.0f, 0.8f, 0.2f, 1.0f};

// The unlit shader keeps the sun out of the result, so a pixel can be compared with the colour
// given here.
inline engine::MaterialRef Unlit(const std::string& name, const engine::Color& color) {
    auto m = engine::MaterialLibrary::Get(name);
    m->SetShader("Unlit/Color");
    m->SetColor(color);
    return m;
}

// The position is in world space but the scale is local, so under a scaled parent the object comes
// out larger or smaller than the scale says.
inline engine::MeshRenderer* Primitive(const std::string& name, engine::PrimitiveType type, int layer,
                                       const engine::Vector3& position, const engine::Vector3& scale,
                                       engine::MaterialRef material, engine::Transform* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMesh(type);
    r->SetSharedMaterial(std::move(material));
    return r;
}

// Holds plain pointers that are null until the build fills them in. It owns nothing, so they are
// good just as long as the objects in the scene are.
struct DemoScene {
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* outside = nullptr;
    engine::MeshRenderer* inside = nullptr;
    engine::MeshRenderer* hidden = nullptr;
    // The quad spans x from -1.5 to 0 at z = 3. Seen from the origin, that widens by 7/3 to -3.5
    // to 0 at z = 7, enough for the left half of the person's front face, which runs from -1 to 1.
    engine::MeshRenderer* screen = nullptr;
    engine::Image* panel = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;

    // Needs a built scene, as it goes through the screen pointer. The value is written to the
    // shared material, so it would reach any other renderer using that material.
    void SetScreenAmount(float amount) { screen->sharedMaterial()->SetFloat(kScreenAmount, amount); }
};

inline DemoScene BuildDemoScene(engine::Runtime& runtime) {
    using namespace engine;
    // Has to come before the first Get below, so that values a previous scene set on materials do
    // not carry over.
    MaterialLibrary::Clear();
    UseXrayLayers();
    if (!runtime.activeScene()) runtime.SetActiveScene(runtime.CreateScene("demo", 1));
    DemoScene d;
    GameObject* cam = GameObject::Create("MainCamera");
    d.camera = cam->AddComponent<Camera>();
    // Pixels that no object covers then have one known colour.
    d.camera->clearFlags = CameraClearFlags::SolidColor;
    d.camera->backgroundColor = kBackground;

    GameObject* sun = GameObject::Create("Sun");
    // Points the light 50 degrees downwards and 30 to the left of +Z.
    sun->transform().SetRotation(Euler(50, -30, 0));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;

    auto ground = MaterialLibrary::Get("ground");
    ground->SetColor(Color(0.6f, 0.6f, 0.55f, 1.0f));
    Primitive("Ground", PrimitiveType::Plane, 0, {0, -1.5f, 8}, {2, 1, 2}, ground);

    d.outside = Primitive("Outside", PrimitiveType::Box, 7, {0, 0, 8}, {2, 2, 2}, Unlit("outside", kOutside));
    // The same centre as the outside but 1.6 wide instead of 2, so its front face is at z = 7.2,
    // behind the outer one at z = 7.
    d.inside =
        Primitive("Inside", PrimitiveType::Box, 6, {0, 0, 8}, {1.6f, 1.6f, 1.6f}, Unlit("inside", kInside));
    // Reaches from y = 2 to y = 3, clear of the person, whose top is at y = 1.
    d.hidden = Primitive("Hidden", PrimitiveType::Box, 12, {0, 2.5f, 8}, {1, 1, 1}, Unlit("hidden", kHidden));

    // The screen covers the left half of the person (x < 0 on screen), a little in front of the camera.
    d.screen = Primitive("Screen", PrimitiveType::Quad, 0, {-0.75f, 0, 3}, {1.5f, 1.5f, 1},
                         Unlit("screen", kScreenOff));
    // Starts switched off; a test raises the amount itself. The call must follow the creation of
    // the screen.
    d.SetScreenAmount(0.0f);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* panelObject = GameObject::Create("Panel", &canvasObject->transform());
    auto* panelRect = panelObject->AddComponent<RectTransform>();
    // Both anchors sit on the middle of the bottom edge, so the panel keeps its size and its place
    // above that edge whatever the canvas width.
    panelRect->anchorMin = panelRect->anchorMax = {0.5f, 0.0f};
    panelRect->anchoredPosition = {0, 120};
    panelRect->sizeDelta = {400, 160};
    d.panel = panelObject->AddComponent<Image>();
    d.panel->color = kPanel;
    GameObject* fillObject = GameObject::Create("Fill", &panelObject->transform());
    auto* fillRect = fillObject->AddComponent<RectTransform>();
    // With centred pivots this spans x from -170 to -70 and the label from -40 to 180, so the two
    // do not overlap and both fit in the panel's 400.
    fillRect->anchoredPosition = {-120, 0};
    fillRect->sizeDelta = {100, 100};
    d.fill = fillObject->AddComponent<Image>();
    d.fill->color = Color(0.1f, 0.3f, 0.9f, 1.0f);
    d.fill->fillAmount = 0.6f;
    GameObject* textObject = GameObject::Create("Label", &panelObject->transform());
    auto* textRect = textObject->AddComponent<RectTransform>();
    textRect->anchoredPosition = {70, 0};
    textRect->sizeDelta = {220, 60};
    d.label = textObject->AddComponent<Text>();
    d.label->text = "Zap!";
    d.label->fontSize = 40;
    d.label->alignment = TextAlignment::Center;
    d.label->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    return d;
}

}  // namespace window_testing
