/*
 * Drives the image, slider, button and input field through their setters and checks the state and
 * callbacks that follow. Widgets are spawned bare into the fixture's test world, without a canvas,
 * because nothing here depends on layout or pointer hits. The cases centre on the edges: values
 * out of range or not a number, listeners changed during a click, and text that the field has to
 * filter.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

#include "UiFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ui_tests {
namespace {

using Widgets = UiFixture;

// Comparisons with NaN are false, so a clamp made of plain comparisons can let it through. The
// tables below expect it to end as 0.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(Widgets, ImageFillAmountStaysWithinZeroToOne) {
    platform::Image& image = test.Spawn("Bar").AddComponent<platform::Image>();
    const struct {
        float set;
        float expected;
    } cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {NaN, 0}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.expected) << "set " << c.set;
    }
}

TEST_F(Widgets, SliderValueIsClampedToItsRange) {
    platform::Slider& slider = test.Spawn("Slider").AddComponent<platform::Slider>();
    slider.SetMaxValue(300);
    const struct {
        float set;
        float expected;
    } cases[] = {{150, 150}, {-10, 0}, {301, 300}, {NaN, 0}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << "set " << c.set;
    }
}

// Either end of the range may move past the stored value. The value goes from 80 to 50 with the
// new maximum, then to 60 when the minimum passes that maximum. It stays at 60 once the range is 0
// to 100, so the earlier 80 is not remembered.
TEST_F(Widgets, MovingAnEndOfTheRangeReclampsTheValue) {
    platform::Slider& slider = test.Spawn("Slider").AddComponent<platform::Slider>();
    slider.SetMaxValue(100);
    slider.SetValue(80);
    slider.SetMaxValue(50);
    EXPECT_FLOAT_EQ(slider.Value(), 50);
    slider.SetMinValue(60);  // above the maximum: the minimum wins
    EXPECT_FLOAT_EQ(slider.Value(), 60);
    slider.SetMaxValue(100);
    slider.SetMinValue(0);
    EXPECT_FLOAT_EQ(slider.Value(), 60) << "widening the range leaves the value alone";
}

TEST_F(Widgets, WholeNumberSliderRoundsAndDrivesItsFillImage) {
    platform::Slider& slider = test.Spawn("Slider").AddComponent<platform::Slider>();
    platform::Image& fill = test.Spawn("Fill").AddComponent<platform::Image>();
    slider.SetMaxValue(150);
    slider.SetFillImage(fill);
    slider.SetValue(59.9f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 59.9f / 150);

    // Turning the option on rounds the value already held, 59.9 to 60, without another SetValue.
    // Later values are rounded before they reach the fill: 74.6 becomes 75, and 75 / 150 is 0.5.
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.Value(), 60);
    slider.SetValue(74.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 75);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
}

TEST_F(Widgets, ButtonRunsAuthoredEventThenListenersFromASnapshot) {
    platform::Button& button = test.Spawn("Button").AddComponent<platform::Button>();
    std::vector<std::string> calls;
    const platform::MethodInfo note{"Note", platform::ArgumentKind::None,
                                    [&](platform::Component&, const platform::EventArgument&) {
                                        calls.push_back("authored");
                                    }};
    // The call takes the address of note, whose lambda refers to calls, so both have to outlive
    // the clicks below.
    button.OnClick().AddCall({platform::Handle<platform::Component>(button), &note, {}});
    // This listener adds another one on each run. The first click must not run the newcomer. The
    // second click runs the one added by the first, but not the one it adds itself, so "added"
    // appears once.
    button.AddListener([&] {
        calls.push_back("first");
        button.AddListener([&] { calls.push_back("added"); });
    });
    const std::uint64_t second = button.AddListener([&] { calls.push_back("second"); });

    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "first", "second"}));

    calls.clear();
    button.RemoveListener(second);
    // Removing the same id again must do nothing, and above all must not take away another
    // listener.
    button.RemoveListener(second);
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "first", "added"})) << "only that listener went";

    calls.clear();
    button.RemoveAllListeners();
    button.Click();
    EXPECT_EQ(calls, std::vector<std::string>{"authored"}) << "the authored event is not a run-time listener";
}

TEST_F(Widgets, ButtonThatCannotBePressedDoesNothing) {
    platform::GameObject& object = test.Spawn("Button");
    platform::Button& button = object.AddComponent<platform::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    // The two obstacles are tried one at a time: first not interactable on an active object, then
    // interactable on an inactive one.
    button.SetInteractable(false);
    button.Click();
    button.SetInteractable(true);
    object.SetActive(false);
    button.Click();
    EXPECT_EQ(clicks, 0);

    object.SetActive(true);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, IntegerInputFieldKeepsDigitsAndReportsEndOfEdit) {
    platform::InputField& field = test.Spawn("Field").AddComponent<platform::InputField>();
    field.SetText("12a");
    // The new type also filters the text already in the field, so "12a" loses its letter.
    field.SetContentType(platform::InputContentType::IntegerNumber);
    EXPECT_EQ(field.GetText(), "12");

    std::vector<std::string> submitted;
    field.AddEndEditListener([&](const std::string& text) { submitted.push_back(text); });
    // A minus survives only at the front: "-7" stays whole while "4-2" becomes "42". Empty text is
    // still reported as an end of edit.
    for (const char* typed : {"-7", "4-2", "x9y", ""}) {
        field.SubmitText(typed);
    }
    EXPECT_EQ(submitted, (std::vector<std::string>{"-7", "42", "9", ""}));
}

}  // namespace
}  // namespace ui_tests
