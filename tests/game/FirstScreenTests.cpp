/*
 * Drives the first screen through its real scene objects and watches two outcomes: the saved level
 * number and the loading signals. FlowStage supplies the running scene, the save and the loader.
 * Text goes from the input field through the confirm button to the number parser and then the
 * range check, and a rejected entry must leave both outcomes untouched.
 */
#include "flow/FlowStage.h"

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using flow_testing::FlowStage;
using Implementations::UI::FirstScreen;

TEST(FirstScreen, WithThePanelShownNothingLoadsButTheLevelCountIsRecorded) {
    FlowStage stage;
    EXPECT_TRUE(stage.LoadingSignals().empty());
    EXPECT_FALSE(stage.Loader().IsLoading());
    // The default of -1 is no real count or level, so it tells a missing key from a stored value.
    EXPECT_EQ(stage.Save().GetParameter("LevelCount", -1), 6);
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), -1);
    EXPECT_EQ(stage.world.world.FindScene("first")->Find("Levels")->GetComponent<platform::Text>()->GetText(),
              "levels 1-6");
}

TEST(FirstScreen, ParsesTheWholeFieldAsABaseTenInt) {
    // An empty optional means the text is rejected as a whole: no trimming, no partial read such
    // as 2 from "2x". 2147483647 is the largest 32-bit int, so one more must be refused, not
    // wrapped.
    const struct {
        const char* text;
        std::optional<int> level;
    } cases[] = {{"2", 2},     {"+3", 3},   {"-1", -1}, {"007", 7},         {"", std::nullopt},
                 {"abc", std::nullopt},     {"2x", std::nullopt},           {" 2", std::nullopt},
                 {"2 ", std::nullopt},      {"0x2", std::nullopt},          {"+-2", std::nullopt},
                 {"1.5", std::nullopt},     {"2147483647", 2147483647},     {"2147483648", std::nullopt},
                 {"-99999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(FirstScreen::ParseLevelNumber(c.text), c.level) << '"' << c.text << '"';
    }
}

TEST(FirstScreen, ThePickerLoadsOnlyANumberInsideTheLevelRange) {
    FlowStage stage;
    platform::GameObject& panel = *stage.world.world.FindScene("first")->Find("Level Select");
    auto& field = *panel.FindChild("Level Field")->GetComponent<platform::InputField>();
    field.SetContentType(platform::InputContentType::Standard);  // any typed text reaches the picker
    auto& confirm = *panel.FindChild("Confirm")->GetComponent<platform::Button>();
    // 0 and 7 lie just outside the range 1 to 6; the others are negative, not a number, empty or
    // too large for an int.
    for (const char* text : {"0", "-1", "7", "abc", "", "99999999999"}) {
        field.SetText(text);
        confirm.Click();
        EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), -1) << '"' << text << '"';
    }
    EXPECT_TRUE(stage.LoadingSignals().empty());

    field.SetText("3");
    confirm.Click();
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), 3);
    // A single false: the load has begun, and its completion isn't reported yet because the stage
    // hasn't been settled.
    EXPECT_EQ(stage.LoadingSignals(), (std::vector<bool>{false}));
}

TEST(FirstScreen, ALevelButtonStoresItsNumberAndLoadsThatLevel) {
    FlowStage stage;
    platform::GameObject& panel = *stage.world.world.FindScene("first")->Find("Level Select");
    panel.FindChild("Level 2")->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(stage.Save().GetParameter("CurrentLevel", -1), 2);
    // The load has to finish before the scene can be looked up, and a load that never settles ends
    // the test here.
    ASSERT_TRUE(stage.Settle());
    EXPECT_NE(stage.world.world.FindScene("level2"), nullptr);
}

}  // namespace
