/*
 * Builds small props by hand and breaks them to check the path from body to prop to helper. A
 * demolished body makes the prop run its authored event and then its helper, which plays the
 * sound, breaks the next prop, drops the enemy on top and lets the hidden one out. PropStage wires
 * these parts before spawning and keeps a journal of the order in which things happen. The tests
 * call the collision handlers, the helper or Demolish directly, then advance steps of 20 ms to
 * reach the delayed crush. Pipes are tested on the same stage.
 */
#include "enemies/EnemyStage.h"

#include "props/DestroyHelper.h"
#include "props/DestroyObject.h"
#include "props/Pipe.h"
#include "props/PropTypes.h"
#include "audio/AudioTypes.h"

#include "support/LogCapture.h"
#include "support/SignalRecorder.h"

#include "platform/content/MethodInfo.h"
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/kits/destruction/DestructionTypes.h"
#include "platform/physics/Collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace enemy_testing;
using namespace Implementations::DestroyObjects;
using Implementations::Audio::AudioPlayer;

// Plain pointers into objects the scene owns: they hold while those objects exist. sound stays
// null for a prop made without one.
struct PropParts {
    platform::DestructionBody* body = nullptr;
    DestroyObject* prop = nullptr;
    DestroyHelper* helper = nullptr;
    AudioPlayer* sound = nullptr;
    platform::GameObject* fragments = nullptr;
};

class PropStage : public EnemyStage {
public:
    PropStage() {
        RegisterPropTypes();
        Implementations::Audio::RegisterAudioTypes();
        platform::RegisterDestructionTypes();
    }

    // A crate with two fragments, its trigger volume, its prop and helper. It
    // is not tagged "DestroyObject": a soldier inside it would be crushed at once.
    PropParts MakeProp(const char* name, platform::Vector3 position, bool withSound = true) {
        PropParts parts;
        platform::Scene& scene = world.scene;
        platform::GameObject& root = scene.CreateObject(name);
        root.GetTransform().SetPosition(position);
        root.AddComponent<platform::Rigidbody>();
        auto& trigger = root.AddComponent<platform::BoxCollider>();
        trigger.SetSize({2.0f, 2.0f, 2.0f});
        trigger.SetIsTrigger(true);
        parts.body = &root.AddComponent<platform::DestructionBody>();
        platform::GameObject& fragments = scene.CreateObject(std::string(name) + " fragments", &root);
        // The pieces are 0.5 wide and centred at -0.5 and 0.5, which leaves a gap of 0.5 between
        // them. They are made kinematic, so gravity does not move them in that state.
        for (const float side : {-0.5f, 0.5f}) {
            platform::GameObject& piece = scene.CreateObject("Piece", &fragments);
            piece.GetTransform().SetLocalPosition({side, 0.0f, 0.0f});
            piece.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
            piece.AddComponent<platform::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        }
        parts.body->SetFragments(&fragments);
        parts.fragments = &fragments;
        parts.helper = &root.AddComponent<DestroyHelper>();
        if (withSound) {
            parts.sound = &scene.CreateObject("Break sound", &root).AddComponent<AudioPlayer>();
            parts.helper->_destroyPlayer = *parts.sound;
        }
        parts.prop = &root.AddComponent<DestroyObject>();
        // The references are set before InjectAndSpawn, so the prop and its helper are wired to
        // each other when they start up.
        parts.prop->_destructionBody = *parts.body;
        parts.prop->_destroyHelper = *parts.helper;
        InjectAndSpawn(root);
        return parts;
    }

    // Adds a call to the prop's authored event that notes `what`.
    void NoteOnBreak(PropParts& parts, std::string what) {
        // The event is given a raw pointer to the MethodInfo, so each one is allocated on its own
        // and stays put when the notes vector grows. The callback ignores its target; it captures
        // the stage by pointer and the text by copy.
        notes.push_back(std::make_unique<platform::MethodInfo>(platform::MethodInfo{
            "Note", platform::ArgumentKind::None,
            [this, what](platform::Component&, const platform::EventArgument&) { journal.push_back(what); }}));
        parts.prop->_destroyEvent.AddCall({platform::Handle<platform::Component>(*parts.prop), notes.back().get(), {}});
    }

    std::vector<std::unique_ptr<platform::MethodInfo>> notes;
    std::vector<std::string> journal;
};

TEST(DestroyObject, OnlyThePlayersVehicleBreaksIt) {
    for (const char* tag : {"Player", "Enemy", "Untagged"}) {
        SCOPED_TRACE(tag);
        PropStage stage;
        PropParts parts = stage.MakeProp("Fence", {0.0f, 0.0f, 5.0f});
        // Placed 25 units from the fence, so physics makes no contact of its own and the direct
        // call below is the sole touch.
        platform::GameObject& other = stage.world.Box("Other", {0.0f, 0.0f, -20.0f});
        other.SetTag(tag);
        stage.world.Steps(1);
        const bool breaks = std::string(tag) == "Player";

        parts.prop->OnTriggerEnter(*other.GetComponent<platform::Collider>());

        EXPECT_EQ(parts.body->IsDemolished(), breaks);
        EXPECT_EQ(parts.body->IsActivated(), breaks);
        EXPECT_EQ(parts.fragments->ActiveSelf(), breaks);
        EXPECT_EQ(parts.sound->IsPlayed(), breaks);
    }
}

TEST(DestroyObject, ABreakRunsItsEventThenTheHelpersReactionsInOrder) {
    PropStage stage;
    testing_support::SignalRecorder recorder(stage.bus);
    recorder.Listen<PraiseIconsSignal>();
    PropParts hideout = stage.MakeProp("Hideout", {0.0f, 0.0f, 5.0f});
    PropParts chained = stage.MakeProp("Roof", {0.0f, 3.0f, 5.0f});
    // 5000 health is far more than the crush takes: the soldier ends dead with 4000 left, so the
    // death does not come from health running out.
    SoldierParts onTop = stage.MakeSoldier({.name = "On top", .health = 5000.0f, .position = {0.0f, 1.0f, 5.0f}});
    SoldierParts hidden = stage.MakeSoldier({.name = "Hidden", .position = {0.0f, 0.0f, 5.0f}});
    hideout.helper->_destroyChain = *chained.body;
    hideout.helper->_enemyBody = *onTop.soldier;
    hideout.helper->_enemyHideAnimator = *hidden.animator;
    stage.NoteOnBreak(hideout, "event");
    // Runs while the chained body breaks and records whether the first prop's sound had already
    // started, which pins down the order of the helper's steps.
    chained.body->AddDemolishedListener([&](platform::DestructionBody&) {
        stage.journal.push_back(hideout.sound->IsPlayed() ? "chain after sound" : "chain before sound");
    });
    stage.world.Steps(1);

    // Gunfire breaks it through the kit: the same reactions as the vehicle's.
    hideout.body->Demolish();

    EXPECT_EQ(stage.journal, (std::vector<std::string>{"event", "chain after sound"}));
    EXPECT_TRUE(chained.body->IsDemolished());
    EXPECT_TRUE(onTop.animator->IsTriggerSet("Falling"));
    ASSERT_EQ(recorder.Count<PraiseIconsSignal>(), 1u);
    EXPECT_EQ(recorder.Last<PraiseIconsSignal>().State, Praise::hideoutDestroyed);
    EXPECT_TRUE(hidden.animator->IsTriggerSet("standartMode"));

    // The crush comes 400 ms later: 19 steps of 20 ms are not enough, 21 are.
    stage.world.Steps(19);
    EXPECT_FALSE(onTop.soldier->dead);
    EXPECT_FLOAT_EQ(onTop.Health().health(), 5000.0f);
    stage.world.Steps(2);
    EXPECT_TRUE(onTop.soldier->dead);
    EXPECT_FLOAT_EQ(onTop.Health().health(), 4000.0f);

    // A break is raised once, however often the vehicle touches the wreck.
    platform::GameObject& vehicle = stage.world.Box("Vehicle", {0.0f, 0.0f, -20.0f});
    vehicle.SetTag("Player");
    // The body is already demolished, so this touch adds no journal entry and no second praise.
    hideout.prop->OnTriggerEnter(*vehicle.GetComponent<platform::Collider>());
    EXPECT_EQ(stage.journal.size(), 2u);
    EXPECT_EQ(recorder.Count<PraiseIconsSignal>(), 1u);
}

TEST(DestroyObject, AChainCycleEndsWithOneBreakEach) {
    PropStage stage;
    PropParts a = stage.MakeProp("A", {0.0f, 0.0f, 5.0f});
    PropParts b = stage.MakeProp("B", {3.0f, 0.0f, 5.0f});
    a.helper->_destroyChain = *b.body;
    b.helper->_destroyChain = *a.body;
    stage.NoteOnBreak(a, "A");
    stage.NoteOnBreak(b, "B");
    stage.world.Steps(1);

    // A breaks B, and B's helper points back at A; A is already demolished by then, so the cycle
    // ends after one note from each.
    a.body->Demolish();

    EXPECT_EQ(stage.journal, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(b.body->IsDemolished());
}

TEST(DestroyHelper, WithoutItsSoundWarnsOnceAndCarriesOn) {
    PropStage stage;
    testing_support::LogCapture logs;
    PropParts first = stage.MakeProp("Silent", {0.0f, 0.0f, 5.0f}, false);
    PropParts chained = stage.MakeProp("Chained", {3.0f, 0.0f, 5.0f});
    SoldierParts onTop = stage.MakeSoldier({.name = "On top", .position = {0.0f, 1.0f, 5.0f}});
    first.helper->_destroyChain = *chained.body;
    first.helper->_enemyBody = *onTop.soldier;
    stage.world.Steps(1);

    // The helper is called directly, twice: the second call must not repeat the warning. The 25
    // steps are 500 ms, enough for the crush at 400 ms.
    first.helper->ObjectDestroyed();
    first.helper->ObjectDestroyed();
    stage.world.Steps(25);

    EXPECT_TRUE(chained.body->IsDemolished());
    EXPECT_TRUE(onTop.soldier->dead);
    int warnings = 0;
    for (const auto& line : logs.Lines()) {
        warnings += line.text.find("no breaking sound") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(Pipe, SoundsOnceWhenItFirstLandsOnTheGround) {
    PropStage stage;
    platform::GameObject& pipeObject = stage.world.scene.CreateObject("Pipe");
    auto& pipe = pipeObject.AddComponent<Pipe>();
    auto& sound = stage.world.scene.CreateObject("Clang", &pipeObject).AddComponent<AudioPlayer>();
    pipe._pipeFall = sound;
    stage.InjectAndSpawn(pipeObject);
    platform::GameObject& crate = stage.world.Box("Crate", {5.0f, 0.0f, 0.0f});
    // The crate is set apart by its layer, and touching it neither plays the sound nor uses up the
    // pipe's single chance.
    crate.SetLayer(5);
    platform::GameObject& ground = stage.world.Box("Ground", {-5.0f, 0.0f, 0.0f});
    stage.world.Steps(1);
    const auto touch = [&](platform::GameObject& other) {
        platform::Collision collision(*other.GetComponent<platform::Collider>(), {}, {});
        pipe.OnCollisionEnter(collision);
    };

    touch(crate);
    EXPECT_FALSE(sound.IsPlayed());
    EXPECT_TRUE(pipe.CanSound());
    touch(ground);
    EXPECT_TRUE(sound.IsPlayed());
    EXPECT_FALSE(pipe.CanSound());
    // The sound is stopped first, and a second landing still leaves the pipe spent.
    sound.Stop();
    touch(ground);
    EXPECT_FALSE(pipe.CanSound());
}

}  // namespace

namespace {

TEST(DestroyHelper, TheDropEndsQuietlyWhenItsEnemyOrItsPropGoes) {
    for (const bool enemyGoes : {true, false}) {
        SCOPED_TRACE(enemyGoes ? "the enemy goes" : "the prop goes");
        PropStage stage;
        PropParts crate = stage.MakeProp("Crate", {0.0f, 0.0f, 5.0f});
        SoldierParts onTop = stage.MakeSoldier({.name = "On top", .position = {0.0f, 1.0f, 5.0f}});
        crate.helper->_enemyBody = *onTop.soldier;
        stage.world.Steps(1);
        // Demolish starts the 400 ms wait for the crush; the enemy or the prop is then destroyed
        // while that wait is pending, and 30 steps, 600 ms, carry time past its end.
        crate.body->Demolish();

        platform::GameObject::Destroy(enemyGoes ? onTop.soldier->GetGameObject() : crate.helper->GetGameObject());
        stage.world.Steps(30);

        // The soldier is read just in the run where it still exists. With its prop gone the crush
        // is abandoned and it lives.
        if (!enemyGoes) {
            EXPECT_FALSE(onTop.soldier->dead);
        }
    }
}

}  // namespace
