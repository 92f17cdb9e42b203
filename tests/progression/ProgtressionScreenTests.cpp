/*
 * Builds the upgrade screen from its template and checks how it reacts to level loading, to clicks
 * and to the fight's result. A test that needs progress saves its values first, then calls Build,
 * then reports the level loaded, because the checks right after Build already depend on the saved
 * progress. Signals are read back through a recorder on the shared bus, while labels, panels and
 * clips are read from the spawned objects.
 */
#include "progression/ProgtressionScreen.h"

#include "progression/UpgradeButton.h"
#include "ProgressionFixture.h"
#include "support/SignalRecorder.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace progression_testing;

// The pack's upgrade screen, built, injected and spawned as a level scene
// brings it up, over the game's services.
class UpgradeScreen : public testing::Test {
protected:
    void SetUp() override {
        services.Money();
        recorder.Listen<FirstEnterSignal>().Listen<LevelStartedSignal>().Listen<CameraChangeSignal>();
    }

    // Components are injected before Spawn, so the services are in place when the spawned objects
    // start up. The first root is kept for Screen and Clips, which dereference it and so need
    // Build to have run.
    platform::GameObject& Build() {
        const platform::Build build = services.library->BuildTemplate(ScreenGuid, services.world.scene);
        for (platform::Component* component : build.components) {
            services.project.InjectDynamic(*component);
        }
        _root = build.roots.front();
        services.world.scene.Spawn(*_root);
        return *_root;
    }

    // Throws instead of returning null, so a renamed object fails the test with its name and not
    // with a null dereference in a helper.
    platform::GameObject& Find(const char* name) const {
        platform::GameObject* object = services.world.scene.Find(name);
        if (object == nullptr) {
            throw std::runtime_error(std::string("the upgrade screen has no object ") + name);
        }
        return *object;
    }
    ProgtressionScreen& Screen() const { return *_root->GetComponent<ProgtressionScreen>(); }
    platform::Animation& Clips() const { return *_root->GetComponent<platform::Animation>(); }
    void Click(const char* name) const { Find(name).GetComponent<platform::Button>()->Click(); }
    std::string Label(const char* button, const char* label) const {
        return Find(button).FindChild(label)->GetComponent<platform::Text>()->GetText();
    }
    bool PanelShown(const char* button) const { return Find(button).FindChild("CantUpgrade")->ActiveSelf(); }
    platform::Animator& Pulse(const char* button) const { return *Find(button).GetComponent<platform::Animator>(); }
    Implementations::Audio::AudioPlayer& Tap(const char* button) const {
        return *Find(button).GetComponent<Implementations::Audio::AudioPlayer>();
    }

    // After the first win: every upgrade but "hp" was bought once.
    void SecondLevel(int banked) {
        services.Set("CounterLevel", 2);
        services.Set("MoneyCounter", banked);
        // A row holds the saved price and price level of an upgrade; three stand at level 2, and
        // hp still costs its starting 100 at level 1.
        const std::tuple<const char*, int, int> prices[] = {
            {"hp", 100, 1}, {"damage", 331, 2}, {"fireRate", 189, 2}, {"overheatLimit", 128, 2}};
        for (const auto& [stat, price, level] : prices) {
            services.Set(std::string(stat) + "Price", price);
            services.Set(std::string(stat) + "PriceLevel", level);
        }
        services.Set("hp", 300);
    }

    ProgressionServices services;
    testing_support::SignalRecorder recorder{services.bus};

private:
    platform::GameObject* _root = nullptr;
};

TEST_F(UpgradeScreen, FirstLevelOfAFreshInstallHidesTheUpgradesAndShowsNoPanels) {
    Build();
    EXPECT_EQ(recorder.Count<FirstEnterSignal>(), 1u);
    EXPECT_TRUE(Screen().FirstEnter());
    EXPECT_FALSE(Find("Upgrades").ActiveSelf());
    EXPECT_FALSE(Find("Money").ActiveSelf());

    services.LevelLoaded();

    for (const char* button : {"HealthUpgrade", "DamageUpgrade", "FireRateUpgrade", "OverheatLimitUpgrade"}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(PanelShown(button));
        EXPECT_EQ(Label(button, "Price"), "100");
        EXPECT_EQ(Label(button, "Level"), "Level 1");
    }
    EXPECT_EQ(Find("LevelLabel").GetComponent<platform::Text>()->GetText(), "LEVEL 1");

    Click("StartButton");
    // The order is exact: the first signal comes from Build, the other two from the click, with
    // the level start before the camera change.
    EXPECT_EQ(recorder.Order(), (std::vector<std::string>{"FirstEnterSignal", "LevelStartedSignal",
                                                          "CameraChangeSignal"}));
    EXPECT_EQ(recorder.Last<CameraChangeSignal>().nameBeh, "rotate");
    EXPECT_TRUE(Clips().IsPlaying("firstProgressScreenHide"));
    EXPECT_FALSE(Clips().IsPlaying("progressScreenHide"));
    // One second is enough for the hide clip to play out, after which the panel must be inactive.
    services.world.RunFor(1.0);
    EXPECT_FALSE(Find("Panel").ActiveSelf());
}

TEST_F(UpgradeScreen, TheStartButtonActsOncePerShowing) {
    platform::GameObject& root = Build();
    Click("StartButton");
    Click("StartButton");
    EXPECT_EQ(recorder.Count<LevelStartedSignal>(), 1u);
    EXPECT_EQ(recorder.Count<CameraChangeSignal>(), 1u);

    // Switching the screen off and on counts as a new showing and arms the button again, so the
    // total goes from 1 to 2.
    root.SetActive(false);
    root.SetActive(true);
    Click("StartButton");
    EXPECT_EQ(recorder.Count<LevelStartedSignal>(), 2u);
}

TEST_F(UpgradeScreen, AfterAWinEveryUnaffordableUpgradeShowsItsPanelAndStopsPulsing) {
    // 120 covers the hp price of 100; damage at 331, fireRate at 189 and overheatLimit at 128 stay
    // out of reach.
    SecondLevel(120);
    Build();
    EXPECT_EQ(recorder.Count<FirstEnterSignal>(), 0u);
    EXPECT_TRUE(Find("Upgrades").ActiveSelf());
    // Stands for a button caught in the middle of a pulse: the later check for 1.0 shows that
    // stopping the pulse also puts the size back.
    Find("DamageUpgrade").GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});

    services.LevelLoaded();

    EXPECT_FALSE(PanelShown("HealthUpgrade"));
    EXPECT_TRUE(PanelShown("DamageUpgrade"));
    EXPECT_TRUE(PanelShown("FireRateUpgrade"));
    EXPECT_TRUE(PanelShown("OverheatLimitUpgrade"));
    EXPECT_EQ(Find("LevelLabel").GetComponent<platform::Text>()->GetText(), "LEVEL 2");
    // The pulse is still on at 0.3 s and off at 0.5 s, so the animator is disabled after a delay
    // and not as the panel appears.
    services.world.RunFor(0.3);
    EXPECT_TRUE(Pulse("DamageUpgrade").Enabled());
    services.world.RunFor(0.2);
    EXPECT_FALSE(Pulse("DamageUpgrade").Enabled());
    EXPECT_FALSE(Pulse("OverheatLimitUpgrade").Enabled());
    EXPECT_TRUE(Pulse("HealthUpgrade").Enabled());
    const platform::Vector3 scale = Find("DamageUpgrade").GetTransform().LocalScale();
    EXPECT_EQ(scale, platform::Vector3(1.0f, 1.0f, 1.0f));

    Click("StartButton");
    EXPECT_TRUE(Clips().IsPlaying("progressScreenHide"));
    services.bus.Fire(GameplayResultSignal{true});
    EXPECT_FALSE(Find("LevelLabel").ActiveSelf());
}

TEST_F(UpgradeScreen, BuyingAnUpgradeUpdatesOnlyItsButtonWithTheTapSoundAndTheMoneyLabel) {
    // 150 pays the hp price of 100 and leaves 50, while hp rises from 300 to 350.
    SecondLevel(150);
    Build();
    services.LevelLoaded();
    services.world.Frames(1);
    EXPECT_EQ(Find("Money").GetComponent<platform::Text>()->GetText(), "150");
    EXPECT_FALSE(Tap("HealthUpgrade").IsPlayed());  // prices after loading play no sound

    Click("HealthUpgrade");

    EXPECT_EQ(Label("HealthUpgrade", "Price"), "167");
    EXPECT_EQ(Label("HealthUpgrade", "Level"), "Level 2");
    EXPECT_TRUE(Tap("HealthUpgrade").IsPlayed());
    EXPECT_EQ(Label("DamageUpgrade", "Price"), "331");
    EXPECT_EQ(Label("DamageUpgrade", "Level"), "Level 2");
    EXPECT_FALSE(Tap("DamageUpgrade").IsPlayed());
    EXPECT_EQ(Find("Money").GetComponent<platform::Text>()->GetText(), "50");
    EXPECT_EQ(services.Get("hp"), 350);
}

}  // namespace
