#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ui_tests {

// A test world with helpers that build canvases and rectangles; every test
// starts on the default screen size.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { platform::UiScreen::ResetSize(); }
    ~UiFixture() override { platform::UiScreen::ResetSize(); }

    platform::Canvas& MakeCanvas(const char* name, int sortOrder = 0, float scaleFactor = 1.0f) {
        platform::Canvas& canvas = test.Spawn(name).AddComponent<platform::Canvas>();
        canvas.SetSortOrder(sortOrder);
        canvas.SetScaleFactor(scaleFactor);
        return canvas;
    }

    // A rectangle anchored at its parent's bottom-left corner: `min` and
    // `size` in canvas units, pivot at the centre.
    platform::RectTransform& MakeRect(platform::GameObject& parent, const char* name,
                                      platform::Vector2 min, platform::Vector2 size) {
        platform::RectTransform& rect = test.Spawn(name, &parent).AddComponent<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(min + size * 0.5f);
        return rect;
    }

    // A rectangle with an image, hit by pointer events.
    platform::Image& MakeImage(platform::GameObject& parent, const char* name, platform::Vector2 min,
                               platform::Vector2 size) {
        return MakeRect(parent, name, min, size).GetGameObject().AddComponent<platform::Image>();
    }

    testing_support::TestWorld test;
};

}  // namespace ui_tests
