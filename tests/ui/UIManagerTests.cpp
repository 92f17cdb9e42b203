/*
 * Checks the rules by which the screen manager creates, reuses, parents and drops screens. Most
 * tests wait for start-up, so the praise screen is already live and is part of each count of live
 * screens they expect. They show screens through the stage, then compare pointers, object ids and
 * parents to tell a reused screen from a new one. Faults are read from the Outcome that
 * StartShow() returns, because Show() would rethrow them.
 */
#include "ScreenStage.h"

#include "ui/BloodScreen.h"
#include "ui/LoadingScreen.h"
#include "ui/PraiseIcons.h"
#include "ui/WinScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui_testing {
namespace {

using Implementations::UI::BloodScreen;
using Implementations::UI::LoadingScreen;
using Implementations::UI::PraiseIcons;
using Implementations::UI::UIContainer;
using Implementations::UI::WinScreen;

// Compares addresses only and never follows `screen`. The local list gives both iterators the same
// range.
bool IsLive(UIManager& manager, const UIScreen* screen) {
    const auto live = manager.LiveScreens();
    return std::find(live.begin(), live.end(), screen) != live.end();
}

// Null when the object stands at the root of its scene.
platform::GameObject* ParentOf(const UIScreen& screen) { return screen.GetGameObject().Parent(); }

TEST(UIManager, KeepsOneLiveScreenPerExactClassAndHidingKeepsItLive) {
    ScreenStage stage;
    UIManager& manager = stage.Started();
    ASSERT_EQ(manager.LiveScreens().size(), 1u);
    EXPECT_NE(dynamic_cast<PraiseIcons*>(manager.LiveScreens().front()), nullptr) << "start-up shows the praise screen";

    auto* probe = stage.Show<ProbeScreen>();
    auto* derived = stage.Show<DerivedProbeScreen>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(static_cast<ProbeScreen*>(derived), probe) << "a subclass is a class of its own";
    EXPECT_EQ(stage.Show<ProbeScreen>(), probe) << "the live screen is shown again, nothing is created";
    // The praise screen, the probe and its subclass; the repeated show added none.
    EXPECT_EQ(manager.LiveScreens().size(), 3u);

    int showed = 0;
    int hided = 0;
    // Subscribed after the first two shows of the probe, so only the one further down is counted.
    probe->OnShowed().Subscribe(&showed, [&](UIScreen&) { ++showed; });
    probe->OnHided().Subscribe(&hided, [&](UIScreen&) { ++hided; });
    manager.HideScreen<ProbeScreen>();
    EXPECT_FALSE(probe->GetGameObject().ActiveSelf());
    EXPECT_TRUE(derived->GetGameObject().ActiveSelf()) << "hiding a class leaves its subclass alone";
    EXPECT_TRUE(IsLive(manager, probe));
    EXPECT_EQ(stage.Show<ProbeScreen>(), probe);
    EXPECT_TRUE(probe->GetGameObject().ActiveSelf());
    EXPECT_EQ(showed, 1);
    EXPECT_EQ(hided, 1);

    manager.HideScreen<LoadingScreen>();  // no live one: nothing happens
    // The class named is ProbeScreen but the pointer is to the subclass: with a pointer given, the
    // exact class does not decide.
    manager.HideScreen<ProbeScreen>(derived);
    EXPECT_FALSE(derived->GetGameObject().ActiveSelf()) << "a given live screen is hidden by identity";
}

TEST(UIManager, PerLevelScreensGoWithTheirContainerAndPersistentOnesStay) {
    ScreenStage stage;
    UIManager& manager = stage.Started();
    UIContainer& level = stage.LoadLevel();
    auto* win = stage.Show<WinScreen>();
    auto* loading = stage.Show<LoadingScreen>();
    EXPECT_EQ(ParentOf(*win), &level.GetGameObject());
    EXPECT_EQ(ParentOf(*loading), &manager.PersistentContainer()->GetGameObject());
    // Anchors from corner to corner with zero offsets stretch the screen over its whole container,
    // whatever the container's size.
    const auto& rect = *win->GetGameObject().GetComponent<platform::RectTransform>();
    EXPECT_EQ(rect.AnchorMin(), platform::Vector2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), platform::Vector2(1, 1));
    EXPECT_EQ(rect.OffsetMin(), platform::Vector2(0, 0));
    EXPECT_EQ(rect.OffsetMax(), platform::Vector2(0, 0));
    EXPECT_EQ(win->GetTransform().LocalScale(), platform::Vector3(1, 1, 1));

    // The id is kept because `win` dangles after the unload, and a new screen could be given the
    // same address.
    const platform::ObjectId firstWin = win->Id();
    stage.UnloadLevel();
    // What remains is the praise screen and the loading screen.
    EXPECT_EQ(manager.LiveScreens().size(), 2u) << "the win screen was released with its container";
    EXPECT_TRUE(IsLive(manager, loading));
    EXPECT_EQ(ParentOf(*loading), &manager.PersistentContainer()->GetGameObject());

    // No level container: a new per-level screen stays where the asset
    // service put it until a container is registered.
    auto* again = stage.Show<WinScreen>();
    EXPECT_NE(again->Id(), firstWin) << "a fresh instance after the release";
    EXPECT_EQ(ParentOf(*again), nullptr);
    // Registering a container also takes in the screen that was waiting without a parent; the
    // persistent one stays where it was.
    UIContainer& next = stage.LoadLevel();
    EXPECT_EQ(ParentOf(*again), &next.GetGameObject());
    EXPECT_EQ(ParentOf(*loading), &manager.PersistentContainer()->GetGameObject());
}

TEST(UIManager, TwoFirstShowsOfOneClassShareOneCreation) {
    ScreenStage stage;
    UIManager& manager = stage.Started();
    stage.LoadLevel();
    auto first = stage.StartShow<BloodScreen>();
    // No frame is pumped after the first request, so the second can arrive while the first
    // creation is still under way.
    auto second = stage.StartShow<BloodScreen>();
    // Has to hold before the results are compared: two unfinished flows would both give null and
    // look equal. The count below also rules out two nulls from faults.
    ASSERT_TRUE(stage.world.RunUntil([&] { return first->done && second->done; }, 20));
    EXPECT_EQ(first->result, second->result);
    const auto live = manager.LiveScreens();
    EXPECT_EQ(std::count_if(live.begin(), live.end(),
                            [](UIScreen* screen) { return dynamic_cast<BloodScreen*>(screen) != nullptr; }),
              1);
}

TEST(UIManager, ScreenWhoseObjectDiedIsDroppedAndMadeAgain) {
    ScreenStage stage;
    UIManager& manager = stage.Started();
    auto* blood = stage.Show<BloodScreen>();
    // Read while the screen still exists; after Destroy() only the stored id may be used.
    const platform::ObjectId dead = blood->Id();
    platform::GameObject::Destroy(blood->GetGameObject());
    // No frame runs between Destroy() and this call, so the dead screen has to be missing from the
    // list at once.
    EXPECT_EQ(manager.LiveScreens().size(), 1u) << "only the praise screen is left";
    auto* fresh = stage.Show<BloodScreen>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Id(), dead);
}

TEST(UIManager, NewScreenIsInjectedWholeBeforeItWakes) {
    ScreenStage stage;
    stage.Started();
    // The log is shared by the whole program, so entries of earlier tests are cleared first.
    ProbeScreen::Log().clear();
    stage.Show<ProbeScreen>();
    // The root holds two components that log, the screen and a ConstructProbe, hence the doubled
    // entries. The child is inactive, so it is constructed but has no Awake entry.
    EXPECT_EQ(ProbeScreen::Log(), (std::vector<std::string>{"Construct probe", "Construct probe", "Construct hidden",
                                                            "Awake probe", "Awake probe"}))
        << "the inactive child is injected too, and everything before the screen wakes";
}

TEST(UIManager, WithoutAPersistentContainerPersistentScreensFaultAndOthersStillWork) {
    // Created before the stage, so it catches the error logged when the container cannot be
    // obtained.
    testing_support::LogCapture logs;
    ScreenStage stage({}, true);
    // Manager() and not Started(): without the container the praise screen does not appear, and
    // Started() would wait for it in vain.
    UIManager& manager = stage.Manager();
    auto loading = stage.StartShow<LoadingScreen>();
    ASSERT_TRUE(stage.world.RunUntil([&] { return loading->done; }, 20));
    ASSERT_NE(loading->error, nullptr);
    // An exception of another type would pass this handler and fail the test.
    try {
        std::rethrow_exception(loading->error);
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("persistent screen LoadingScreen has no persistent container"),
                  std::string::npos);
    }
    EXPECT_TRUE(logs.Contains("could not obtain the persistent screen container"));
    EXPECT_NE(stage.Show<WinScreen>(), nullptr);
    // The win screen alone, so neither the praise screen nor the faulted loading screen joined the
    // list.
    EXPECT_EQ(manager.LiveScreens().size(), 1u);
}

TEST(UIManager, ClassWithoutATemplateFaultsAndNothingJoins) {
    ScreenStage stage;
    UIManager& manager = stage.Started();
    // Declared inside the test, so the screen table cannot have an entry for it.
    class Unlisted final : public UIScreen {};
    auto out = stage.StartShow<Unlisted>();
    ASSERT_TRUE(stage.world.RunUntil([&] { return out->done; }, 5));
    EXPECT_NE(out->error, nullptr);
    // Still just the praise screen: the failed show left nothing behind in the list.
    EXPECT_EQ(manager.LiveScreens().size(), 1u);
}

}  // namespace
}  // namespace ui_testing
