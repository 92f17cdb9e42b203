/*
 * Builds a small screen from JSON content and checks that authored fields reach the widgets and
 * that a click reaches the method the content names. The component types are registered first, so
 * that the library can match the "type" strings when it builds the scene. The built root is then
 * spawned, and the widgets are looked up in the live scene.
 */
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The target of an authored click.
class Counter : public Component {
public:
    // The content's _onClick entry finds the method by this string, so the name here and the one
    // in the JSON must stay equal.
    static void Describe(TypeSchema<Counter>& schema) { schema.Method("Press", &Counter::Press); }
    void Press() { ++presses; }
    int presses = 0;
};

TEST(UiContent, WidgetsAreAuthoredInContentAndAButtonCallsItsAuthoredMethod) {
    RegisterUiTypes();
    RegisterComponentType<Counter>("Counter");
    testing_support::ContentFolder folder;
    folder.Add("screen", "scene", "scenes/screen.json", R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas", "_scaleFactor": 2}], "children": [
            {"id": "bar", "components": [
                {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                {"type": "Image", "id": "fill", "_fillAmount": 0.25, "_color": "#ff000080"},
                {"type": "Slider", "_maxValue": 10, "_value": 25, "_fillImage": {"ref": "fill"}}]},
            {"id": "label", "components": [{"type": "Text", "_text": "LEVEL 1", "_fontSize": 48}]},
            {"id": "start", "components": [
                {"type": "Counter", "id": "counter"},
                {"type": "Button", "_onClick": [{"target": {"ref": "counter"}, "method": "Press"}]}]}]}]})");
    testing_support::TestWorld test;
    ContentLibrary library(folder.Root());
    Build build = library.BuildScene("screen", test.scene);
    test.scene.Spawn(*build.roots.front());

    GameObject& bar = *test.scene.Find("bar");
    // The authored 25 is above the authored maximum of 10, so the slider holds 10. Its fill share
    // is then 10 / 10 = 1, which replaces the image's own authored 0.25.
    EXPECT_FLOAT_EQ(bar.GetComponent<Slider>()->Value(), 10.0f) << "authored values are clamped too";
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->FillAmount(), 1.0f) << "and drive the fill";
    // The last pair of hex digits is the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->GetColor().a, 128.0f / 255.0f);
    EXPECT_EQ(test.scene.Find("label")->GetComponent<Text>()->GetText(), "LEVEL 1");

    GameObject& start = *test.scene.Find("start");
    start.GetComponent<Button>()->Click();
    EXPECT_EQ(start.GetComponent<Counter>()->presses, 1);
}

}  // namespace
