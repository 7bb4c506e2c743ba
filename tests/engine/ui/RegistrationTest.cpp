#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

// Content files name widget types; each must be creatable by its name.
TEST(WidgetRegistrationTest, EveryWidgetTypeIsCreatableByName) {
    for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button"}) {
        auto c = engine::ComponentRegistry::Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}
