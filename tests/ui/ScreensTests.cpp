/*
 * Shows the result, rocket, loading and praise screens through a real manager and checks what a
 * player would see of them. The screen tests start a stage, load a level where the screen needs
 * one, show the screen and read its labels, images and signals. CountUp() records a whole count-up
 * as a list of texts, which is compared with the list Steps() computes. The praise tests share a
 * fixture that fires signals on the stage's bus and samples the praise screen while time runs. Its
 * list of pop-ups grows over all Run() calls of a test.
 */
#include "ScreenStage.h"

#include "ui/GetRocketScreen.h"
#include "ui/LoadingScreen.h"
#include "ui/LoseScreen.h"
#include "ui/PraiseIcons.h"
#include "ui/WinScreen.h"

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SignalRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ui_testing {
namespace {

using Implementations::Game::GameplayResultSignal;
using Implementations::Game::LevelStartedSignal;
using Implementations::Game::PraiseIconsSignal;
using Implementations::UI::GetRocketScreen;
using Implementations::UI::LoadingScreen;
using Implementations::UI::LoseScreen;
using Implementations::UI::PraiseIcons;
using Implementations::UI::WinScreen;
using Praise = PraiseIconsSignal::namePraise;
using Strings = std::vector<std::string>;

// Throws with the child's name, so a changed template gives a readable failure instead of a null
// dereference. Deeper objects are reached by nesting calls.
platform::GameObject& Child(const platform::GameObject& parent, const char* name) {
    platform::GameObject* child = parent.FindChild(name);
    if (child == nullptr) {
        throw std::runtime_error(std::string("the screen template has no child ") + name);
    }
    return *child;
}

platform::GameObject& Child(const UIScreen& screen, const char* name) { return Child(screen.GetGameObject(), name); }

// Every text the label shows while the count-up runs, until the button shows.
template <class Screen>
Strings CountUp(ScreenStage& stage, int moneyPull) {
    // Saved before the screen is shown, so the amount is in place when the count starts.
    stage.Save().SaveForceParameter("MoneyPull", moneyPull);
    stage.LoadLevel();
    const UIScreen* screen = stage.Show<Screen>();
    const auto& label = *Child(*screen, "coins").GetComponent<platform::Text>();
    const platform::GameObject& button = Child(*screen, "button");
    Strings shown;
    const bool ended = stage.world.RunUntil(
        [&] {
            // Notes a text only when it differs from the last one, so a text that stands for
            // several frames is listed once.
            if (shown.empty() || shown.back() != label.GetText()) {
                shown.push_back(label.GetText());
            }
            return button.ActiveSelf();
        },
        600);
    EXPECT_TRUE(ended) << "the button shows once the count-up ends, for " << moneyPull;
    // `label` and `button` refer into the screen, so neither may be read after this; `shown` holds
    // copies of the texts.
    stage.UnloadLevel();  // releases the screen: the next result is a fresh instance
    // The first sample is taken before the count changes the label. With nothing to count it is
    // the only one, and the list returned is empty.
    shown.erase(shown.begin());  // the authored text
    return shown;
}

// The clamp matters when the step does not divide the amount: Steps(7, 21, 145) runs 7, 14, up to
// 140, and its last entry is min(147, 145) = 145.
Strings Steps(int step, int count, int last) {
    Strings steps;
    for (int i = 1; i <= count; ++i) {
        steps.push_back(std::to_string(std::min(i * step, last)));
    }
    return steps;
}

TEST(ResultScreens, CountTheLevelMoneyUpThenShowTheirButton) {
    ScreenStage stage;
    stage.Started();
    // The expected steps fit a twentieth of the amount, rounded down but at least 1: 120 / 20 = 6,
    // 145 / 20 = 7.25 gives 7, and 7 / 20 gives 0, raised to 1. With 145, twenty steps reach only
    // 140, hence the 21st.
    EXPECT_EQ(CountUp<WinScreen>(stage, 120), Steps(6, 20, 120));
    EXPECT_EQ(CountUp<WinScreen>(stage, 145), Steps(7, 21, 145)) << "the 21st pass shows the whole amount";
    EXPECT_EQ(CountUp<LoseScreen>(stage, 0), Strings{}) << "nothing to count: the authored text stays";
    EXPECT_EQ(CountUp<LoseScreen>(stage, 7), Steps(1, 7, 7)) << "a small amount counts in ones and ends";
}

TEST(ResultScreens, ButtonHidesTheScreenAndTellsItsListener) {
    ScreenStage stage;
    stage.Started();
    stage.LoadLevel();
    WinScreen* win = stage.Show<WinScreen>();
    int hidden = 0;
    win->OnHided().Subscribe(&hidden, [&](UIScreen&) { ++hidden; });
    // Calls the handler directly; the rocket test below goes through Button::Click() instead.
    win->OnNextLevelClick();
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    EXPECT_EQ(hidden, 1);
}

TEST(GetRocketScreen, LabelFollowsTheFillAndTheButtonReportsAWin) {
    ScreenStage stage;
    stage.Started();
    stage.LoadLevel();
    // Has to listen before the click, since it can only count signals fired from then on.
    testing_support::SignalRecorder results(stage.bus);
    results.Listen<GameplayResultSignal>();
    GetRocketScreen* screen = stage.Show<GetRocketScreen>();
    platform::GameObject& fillObject = Child(Child(*screen, "rocketBack"), "rocketFill");
    // Left running, the clip could overwrite the fill amounts set below.
    fillObject.GetComponent<platform::Animation>()->Stop();  // the template's own fill clip
    auto& fill = *fillObject.GetComponent<platform::Image>();
    const auto& label = *Child(*screen, "counter").GetComponent<platform::Text>();
    // 0.994 is 99.4 percent and must still read 99%; the full bar shows a word in place of 100%.
    const std::pair<float, const char*> cases[] = {{0.0f, "0%"}, {0.5f, "50%"}, {0.994f, "99%"}, {1.0f, "UNLOCKED"}};
    for (const auto& [amount, text] : cases) {
        fill.SetFillAmount(amount);
        // The label is brought up to date during a frame, not by SetFillAmount() itself.
        stage.world.Frames(1);
        EXPECT_EQ(label.GetText(), text) << amount;
    }

    int hidden = 0;
    screen->OnHided().Subscribe(&hidden, [&](UIScreen&) { ++hidden; });
    Child(*screen, "button").GetComponent<platform::Button>()->Click();
    // An ASSERT, because the next line reads the last recorded signal and needs one to exist.
    ASSERT_EQ(results.Count<GameplayResultSignal>(), 1u);
    EXPECT_TRUE(results.Last<GameplayResultSignal>().isCompleted);
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(hidden, 0) << "switched off, not hidden";
}

TEST(LoadingScreen, BarStartsEmptyAtEveryShow) {
    ScreenStage stage;
    UIManager& manager = stage.Started();
    LoadingScreen* loading = stage.Show<LoadingScreen>();
    const auto& bar = *Child(Child(*loading, "barBack"), "bar").GetComponent<platform::Image>();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
    loading->SetValue(0.7f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.7f);
    manager.HideScreen<LoadingScreen>();
    // The same pointer means the instance was reused, so the empty bar below comes from showing
    // the screen again and not from a new object. It also keeps `bar` valid.
    EXPECT_EQ(stage.Show<LoadingScreen>(), loading);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
}

// The praise pop-ups as the game would see them: which praise popped up when.
class PraiseTest : public ::testing::Test {
protected:
    // `edit` has to arrive through the constructor, because the stage copies and opens the content
    // while it is being built.
    explicit PraiseTest(std::function<void(const std::filesystem::path&)> edit = {}) : stage(std::move(edit)) {
        stage.Started();
        // Started() waits for exactly one live screen, so the front one is the praise screen.
        praise = dynamic_cast<PraiseIcons*>(stage.Manager().LiveScreens().front());
    }

    void Fire(Praise value) { stage.bus.Fire(PraiseIconsSignal{value}); }
    void Start() { stage.bus.Fire(LevelStartedSignal{}); }
    void Result() { stage.bus.Fire(GameplayResultSignal{true}); }

    // Pumps for `seconds`, noting each pop-up with the time it came.
    void Run(double seconds) {
        // Measured on the world's clock, so the result does not depend on how fast the test
        // machine runs.
        const double end = stage.world.world.GetClock().time + seconds;
        stage.world.RunUntil(
            [&] {
                // Sampled inside the condition, so a pop-up is noted at the first check that sees
                // it.
                Note();
                // The small allowance keeps rounding in the summed frame times from costing one
                // more frame.
                return stage.world.world.GetClock().time + 1e-9 >= end;
            },
            100000);
    }
    // Counts a pop-up when the slot is held and either the name has changed or the slot was free
    // at the previous sample. The second case catches the same praise coming twice with a gap
    // between; a slot that simply stays held adds nothing.
    void Note() {
        if (praise->SlotHeld() && (popUps.empty() || popUps.back().first != praise->LastPraise() ||
                                   !wasHeld)) {
            popUps.emplace_back(praise->LastPraise(), stage.world.world.GetClock().time);
        }
        // Updated after the comparison above, which needs the previous sample's value.
        wasHeld = praise->SlotHeld();
    }
    Strings Names() const {
        Strings names;
        for (const auto& popUp : popUps) {
            names.push_back(popUp.first);
        }
        return names;
    }
    // The effects standing in the praise screen's pop-up area.
    int ActiveEffects() const {
        const platform::GameObject& area = Child(*praise, "popups");
        int active = 0;
        for (std::size_t i = 0; i < area.ChildCount(); ++i) {
            active += area.Child(i).ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    ScreenStage stage;
    // Owned by the stage's world, not by the fixture.
    PraiseIcons* praise = nullptr;
    std::vector<std::pair<std::string, double>> popUps;
    // Kept between Run() calls, so a pop-up that spans two of them is noted once.
    bool wasHeld = false;
};

TEST_F(PraiseTest, OnePopUpPerSecondNeverTheSameTwiceInARow) {
    Fire(Praise::doubleKill);
    Run(0.1);
    EXPECT_TRUE(popUps.empty()) << "before the level starts praises are dropped";

    Start();
    // The second doubleKill equals the praise shown before it and is dropped when its turn comes.
    // The last one follows headShot and is allowed, so four signals give three pop-ups.
    Fire(Praise::doubleKill);
    Fire(Praise::doubleKill);  // waits behind the first, then is dropped
    Fire(Praise::headShot);
    Fire(Praise::doubleKill);
    // Three pop-ups a second apart need a little over two seconds; the rest would reveal an
    // unwanted fourth.
    Run(4.0);
    ASSERT_EQ(Names(), (Strings{"doubleKill", "headShot", "doubleKill"}));
    EXPECT_GE(popUps[1].second - popUps[0].second, 1.0 - 1e-6);
    EXPECT_GE(popUps[2].second - popUps[1].second, 1.0 - 1e-6);
}

TEST_F(PraiseTest, ResultHidesTheEffectAndTheLastPraiseStillBlocksTheNextLevel) {
    Start();
    Fire(Praise::firstBlood);
    Fire(Praise::headShot);
    Run(0.2);
    EXPECT_EQ(ActiveEffects(), 1);
    Result();
    EXPECT_EQ(ActiveEffects(), 0) << "the result hides the effect at once";
    // Longer than the one-second spacing, so headShot would have appeared by now if it were still
    // waiting.
    Run(2.0);
    EXPECT_EQ(Names(), Strings{"firstBlood"}) << "the waiting praise was dropped";

    Start();
    Fire(Praise::firstBlood);
    Run(1.5);
    EXPECT_EQ(Names(), Strings{"firstBlood"}) << "the same praise as last level's last one";
    // Shows that only the repeated praise was blocked: another one pops up within 0.1 seconds.
    Fire(Praise::rampage);
    Run(0.1);
    EXPECT_EQ(Names(), (Strings{"firstBlood", "rampage"}));
}

TEST_F(PraiseTest, AnEffectThatArrivesAfterTheLevelEndedDoesNotPopUp) {
    Start();
    Fire(Praise::firstBlood);  // the first effect is made on a later frame
    Result();
    // In the test above, the same 0.2 seconds are enough for an effect to appear.
    Run(0.2);
    EXPECT_EQ(ActiveEffects(), 0);
    EXPECT_FALSE(praise->SlotHeld());
}

// The praise screen's template with no effect for "rampage".
void DropRampage(const std::filesystem::path& root) {
    const auto file = root / "templates/praise_icons.json";
    platform::Json praiseIcons = platform::Json::parse(std::ifstream(file));
    // The index relies on the order of the root's components in the template; if that order
    // changes, this line has to follow.
    praiseIcons["root"]["components"][1]["_praiseIcons"].erase("rampage");
    std::ofstream(file) << praiseIcons.dump(2);
}

class MissingPraiseTest : public PraiseTest {
protected:
    MissingPraiseTest() : PraiseTest(&DropRampage) {}
};

TEST_F(MissingPraiseTest, PraiseWithoutATemplateNeverTakesTheSlot) {
    Start();
    Fire(Praise::rampage);
    Fire(Praise::tankDestroyed);
    // Far shorter than the one-second spacing, so tankDestroyed could not appear in time if
    // rampage had taken the slot.
    Run(0.1);
    EXPECT_EQ(Names(), Strings{"tankDestroyed"}) << "popped up at once, not a second later";
    EXPECT_EQ(praise->LastPraise(), "tankDestroyed");
}

}  // namespace
}  // namespace ui_testing
