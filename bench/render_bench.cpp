// Frame time and draw calls of the windowed renderer for a crowd of N people (a capsule body and
// a sphere head each, every person its own colour) at 540 x 1170, one camera, one light, ground,
// and the scanner screen over part of the crowd. Run it under a virtual display with software
// OpenGL:  xvfb-run -a build/release/bench/render_bench
// The drawCalls counter stays flat as N grows: meshes are drawn instanced, one call a mesh a pass.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/desktop/Window.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/SceneFrame.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/XraySettings.h"

using namespace engine;

namespace {

// One hidden window for the whole run; null when no display opens.
Window* SharedWindow() {
    static std::unique_ptr<Window> window = [] {
        WindowOptions o;
        o.visible = false;
        return Window::Open(o);
    }();
    return window.get();
}

MeshRenderer* Add(const char* name, PrimitiveType type, int layer, Vector3 position, Vector3 scale,
                  MaterialRef m, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(type);
    r->SetSharedMaterial(std::move(m));
    return r;
}

void BuildCrowd(Runtime& rt, int people) {
    MaterialLibrary::Clear();
    rt.SetActiveScene(rt.CreateScene("crowd", 1));
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform().SetPosition({0, 1.8f, -4});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;
    Add("Ground", PrimitiveType::Plane, 0, {0, 0, 20}, {6, 1, 6}, MaterialLibrary::Get("ground"));
    // Rows widen with distance so the whole crowd stands inside the narrow portrait view.
    const int perRow = 10;
    for (int i = 0; i < people; ++i) {
        auto skin = MaterialLibrary::Get("person " + std::to_string(i));
        skin->SetColor(Color(0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.5f,
                             0.3f + 0.7f * static_cast<float>(i % 5) / 5, 1));
        const float z = 2.0f + static_cast<float>(i / perRow) * 0.8f;
        const float x = (static_cast<float>(i % perRow) / (perRow - 1) - 0.5f) * 0.45f * (z + 4.0f);
        const Vector3 at{x, 1.0f, z};
        auto* body = Add("Body", PrimitiveType::Capsule, i % 2 ? 7 : 6, at, {0.5f, 0.5f, 0.5f}, skin);
        Add("Head", PrimitiveType::Sphere, i % 2 ? 7 : 6, at + Vector3(0, 0.75f, 0), {0.4f, 0.4f, 0.4f}, skin,
            &body->transform());
    }
    auto screen = MaterialLibrary::Get("screen");
    screen->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    XraySettings::current() = {1u << 12, 1u << 6, (1u << 0) | (1u << 6), "_ScreenOn"};
    screen->SetFloat("_ScreenOn", 1.0f);
    Add("Screen", PrimitiveType::Quad, 0, {-0.3f, 1.6f, -3}, {0.5f, 0.4f, 1}, screen);
}

void BM_RenderCrowd(benchmark::State& state) {
    Window* window = SharedWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    static FrameRenderer renderer;
    const Log::Sink old = Log::SetSink([](LogLevel, std::string_view) {});
    {
        Runtime rt;
        BuildCrowd(rt, static_cast<int>(state.range(0)));
        RenderStats stats;
        for (auto _ : state) {
            rt.Step(1.0 / 60);
            stats = renderer.Render(540, 1170, rt.time());
            glFinish();  // count the (software) drawing, not just the queued commands
        }
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["instances"] = stats.meshInstances;
    }
    Log::SetSink(old);
}

}  // namespace

BENCHMARK(BM_RenderCrowd)->Arg(10)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
