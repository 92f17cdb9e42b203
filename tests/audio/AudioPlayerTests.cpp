/*
 * Checks AudioPlayer triggers and the AmbienceController by building them from content text and
 * running them against the sound service that SoundStage wires up. Each test lists its sound keys,
 * places objects, calls a trigger or fires a signal, and then reads which sources the manager
 * lists for a key. A play may need frames before it sounds, so tests wait for a playing source,
 * and they run some frames before checking that a key is silent.
 */
#include "SoundStage.h"

#include "audio/AmbienceController.h"
#include "audio/AudioPlayer.h"

#include "game/Signals.h"

#include "platform/content/ContentBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using audio_test::Key;
using audio_test::SoundStage;
using Implementations::Audio::AudioPlayer;
using Implementations::Game::GameplayResultSignal;
using Implementations::Game::LevelStartedSignal;

// Builds scene objects from content text, injects them from the stage's
// container (unless told not to) and spawns them, as a loaded scene would be.
void Place(SoundStage& stage, const std::string& objects, bool inject = true) {
    const platform::Build build =
        stage.library.BuildSceneText("triggers.json", R"({"objects": [)" + objects + "]}", stage.world.scene);
    // All components get their services before the first root spawns, because an auto-play trigger
    // already plays during the spawn and stays silent without them.
    for (platform::Component* component : build.components) {
        if (inject) {
            stage.project.InjectDynamic(*component);
        }
    }
    for (platform::GameObject* root : build.roots) {
        stage.world.scene.Spawn(*root);
    }
}

AudioPlayer& Trigger(SoundStage& stage, const char* object) {
    return *stage.world.scene.Find(object)->GetComponent<AudioPlayer>();
}

std::size_t Listed(SoundStage& stage, const std::string& key) {
    return stage.manager->ListedSources(key).size();
}

TEST(AudioPlayer, AutoPlayPlaysOnEveryEnableAndOnDisableStopStopsTheWholeKey) {
    SoundStage stage({Key("idle", audio_test::LongClip)});
    Place(stage, R"({"id": "engine", "components": [{"type": "AudioPlayer", "_key": "idle", "_autoPlay": true}]},
                    {"id": "horn", "components": [{"type": "AudioPlayer", "_key": "idle", "_onDisableStop": true}]})");
    ASSERT_TRUE(stage.RunUntilPlaying("idle"));

    platform::GameObject& engine = *stage.world.scene.Find("engine");
    engine.SetActive(false);  // no _onDisableStop: its play goes on
    engine.SetActive(true);
    // One play from the spawn plus one from the second enable makes two; the long clip keeps the
    // first listed meanwhile.
    ASSERT_TRUE(stage.world.RunUntil([&] { return Listed(stage, "idle") == 2; }, 120));
    for (const auto* source : stage.manager->ListedSources("idle")) {
        EXPECT_TRUE(source->IsPlaying());
    }

    // The horn never played, yet disabling it stops the engine's plays of the key.
    stage.world.scene.Find("horn")->SetActive(false);
    stage.world.Frames(2);
    EXPECT_FALSE(stage.manager->IsListed("idle"));
}

TEST(AudioPlayer, ATriggerThatWasNeverInjectedStaysSilent) {
    SoundStage stage({Key("idle", audio_test::LongClip)});
    Place(stage, R"({"id": "engine", "components": [{"type": "AudioPlayer", "_key": "idle", "_autoPlay": true}]})",
          false);
    // Auto-play has already had its chance at the spawn; the explicit call covers the other way
    // in.
    Trigger(stage, "engine").Play();
    stage.world.Frames(10);
    EXPECT_FALSE(stage.manager->IsListed("idle"));
    EXPECT_FALSE(Trigger(stage, "engine").IsPlayed());
}

TEST(AudioPlayer, ARepeatableTriggerInvokesItsCallbackOnlyAtANaturalEnd) {
    SoundStage stage({Key("beep", audio_test::ShortClip), Key("hum", audio_test::ShortClip, R"("_loop": true)"),
                      Key("mark", audio_test::LongClip)});
    // The marker is the detector: mark is listed only if some callback ran. Both repeatable
    // triggers point at it, so the looper has to be tested first, while mark is still unlisted.
    Place(stage, R"({"id": "once", "components": [{"type": "AudioPlayer", "_key": "beep"}]},
                    {"id": "again", "components": [{"type": "AudioPlayer", "_key": "beep", "_isRepeatable": true,
                      "_callback": [{"target": {"ref": "marker"}, "method": "Play"}]}]},
                    {"id": "looper", "components": [{"type": "AudioPlayer", "_key": "hum", "_isRepeatable": true,
                      "_callback": [{"target": {"ref": "marker"}, "method": "Play"}]}]},
                    {"id": "marker", "components": [{"type": "AudioPlayer", "_key": "mark"}]})");

    // A looping key never ends by itself, and stopping it invokes nothing.
    Trigger(stage, "looper").Play();
    // Three lengths of the 0.5 s clip, so the loop passes the clip's end before the stop.
    stage.world.RunFor(1.5);
    Trigger(stage, "looper").Stop();
    stage.world.RunFor(0.2);
    EXPECT_FALSE(stage.manager->IsListed("mark"));

    Trigger(stage, "once").Play();
    Trigger(stage, "again").Play();
    EXPECT_TRUE(Trigger(stage, "once").IsPlayed());
    // Both triggers share the key, so it leaves the list only when both plays have ended.
    ASSERT_TRUE(stage.world.RunUntil([&] { return !stage.manager->IsListed("beep"); }, 120));
    EXPECT_FALSE(Trigger(stage, "once").IsPlayed());
    EXPECT_TRUE(Trigger(stage, "again").IsPlayed());
    EXPECT_TRUE(stage.manager->IsListed("mark"));  // the callback played the marker
}

// Scene objects for the ambience: two triggers and the controller between them.
std::string Ambience(const std::string& menuKey, const std::string& levelKey) {
    // The keys are pasted in unescaped. The object ids stay fixed, so tests can reach the triggers
    // as menu and level even when both use one key.
    return R"({"id": "menu", "components": [{"type": "AudioPlayer", "_key": ")" + menuKey + R"("}]},
              {"id": "level", "components": [{"type": "AudioPlayer", "_key": ")" + levelKey + R"("}]},
              {"id": "ambience", "components": [{"type": "AmbienceController",
                "_ambienceMenu": {"ref": "menu"}, "_ambienceLevel": {"ref": "level"}}]})";
}

// Runs before Place, so that the bus knows both signals when the controller is injected and
// spawned.
void DeclareLevelSignals(SoundStage& stage) {
    stage.bus.Declare<LevelStartedSignal>();
    stage.bus.Declare<GameplayResultSignal>();
}

TEST(AmbienceController, SwitchesToTheLevelSoundAtTheStartAndBackAfterAWinOrALoss) {
    SoundStage stage({Key("menu", audio_test::LongClip, R"("_loop": true)"),
                      Key("level", audio_test::LongClip, R"("_loop": true)")});
    DeclareLevelSignals(stage);
    Place(stage, Ambience("menu", "level"));
    stage.world.Frames(2);
    EXPECT_FALSE(stage.manager->IsListed("menu"));  // the controller never starts the menu sound itself
    Trigger(stage, "menu").Play();
    ASSERT_TRUE(stage.RunUntilPlaying("menu"));

    // Each round must end with menu playing and level unlisted, which is the state the next one
    // starts from.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        stage.bus.Fire(LevelStartedSignal{});
        ASSERT_TRUE(stage.RunUntilPlaying("level"));
        stage.world.Frames(2);
        EXPECT_FALSE(stage.manager->IsListed("menu"));

        stage.bus.Fire(GameplayResultSignal{won});
        ASSERT_TRUE(stage.RunUntilPlaying("menu"));
        stage.world.Frames(2);
        EXPECT_FALSE(stage.manager->IsListed("level"));
    }
}

// With one key behind both triggers only the order of the two calls decides
// what is left playing.
TEST(AmbienceController, StopsBeforeItPlaysAtTheStartAndPlaysBeforeItStopsAtTheResult) {
    SoundStage stage({Key("wind", audio_test::LongClip, R"("_loop": true)")});
    DeclareLevelSignals(stage);
    Place(stage, Ambience("wind", "wind"));
    Trigger(stage, "menu").Play();
    ASSERT_TRUE(stage.RunUntilPlaying("wind"));

    stage.bus.Fire(LevelStartedSignal{});
    // A fixed time is used because RunUntilPlaying could be satisfied by the old source, which has
    // the same key.
    stage.world.RunFor(0.5);
    // The stop removes the old source and the play adds one, leaving 1; the reverse order would
    // leave 0.
    EXPECT_EQ(Listed(stage, "wind"), 1u);

    stage.bus.Fire(GameplayResultSignal{true});
    stage.world.RunFor(0.5);
    // The play adds a second source, then the stop clears the whole key, leaving 0; stopping first
    // would leave 1.
    EXPECT_FALSE(stage.manager->IsListed("wind"));
}

}  // namespace
