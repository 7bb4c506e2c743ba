#pragma once
// A runtime with one canvas, and small builders for elements under it; as a test fixture, or
// one per case of a table.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui_testing {

struct UiWorld {
    engine::Runtime rt;
    engine::GameObject* canvasObject = engine::GameObject::Create("canvas");
    engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();

    UiWorld() = default;
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;
    virtual ~UiWorld() { engine::Screen::SetSize(540, 1170); }

    // An element placed in `parent` (the canvas by default).
    engine::RectTransform* Element(const std::string& name, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                   engine::Vector2 size, engine::GameObject* parent = nullptr) {
        auto* o = engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    // A centred element of a size at a position from the canvas centre.
    engine::RectTransform* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                               engine::GameObject* parent = nullptr) {
        return Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
    }
};

struct UiFixture : ::testing::Test, UiWorld {};

}  // namespace ui_testing
