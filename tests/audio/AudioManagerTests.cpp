/*
 * Drives the audio manager through a sound stage and checks a play from request to release. A play
 * first obtains a source and then a clip, which may take frames, so most tests pump the world
 * until the key is playing. From then on the manager lists the source under its key until the play
 * ends or is stopped, and the source returns to the pool. The tests watch the listed sources, the
 * idle count, the end callbacks and the backend's voices to tell these stages apart.
 */
#include "SoundStage.h"

#include "audio/AudioData.h"
#include "audio/AudioManager.h"
#include "audio/AudioProvider.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using audio_test::Key;
using audio_test::SoundStage;
using Implementations::Audio::AudioProvider;

// Counts sources, which is not the same as IsListed: a key whose first play is still waiting for
// its source is listed with a count of 0.
std::size_t Listed(SoundStage& stage, const std::string& key) {
    return stage.manager->ListedSources(key).size();
}

std::size_t LinesContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

TEST(AudioManager, AKeyTheTableLacksIsIgnored) {
    SoundStage stage({Key("beep", audio_test::ShortClip)});
    stage.manager->Play("nothing");
    stage.manager->Pause("nothing");
    stage.manager->Resume("nothing");
    stage.manager->Stop("nothing");
    // Gives work put off to a later frame the chance to show itself before the checks.
    stage.world.Frames(5);
    EXPECT_FALSE(stage.manager->IsListed("nothing"));
    EXPECT_EQ(stage.Backend().VoiceCount(), 0u);
}

TEST(AudioManager, ANaturalEndRunsTheCallbackThenTheCleanUpThenTheRelease) {
    SoundStage stage({Key("beep", audio_test::ShortClip)});
    std::vector<std::string> events;
    // Notes whether the key is still listed at the moment of each event. A callback that sees it
    // listed and a release that does not place the clean-up between the two.
    const auto listed = [&] { return stage.manager->IsListed("beep") ? " (listed)" : " (not listed)"; };
    stage.manager->Play("beep", nullptr, 0, [&] { events.push_back(std::string("callback") + listed()); });
    ASSERT_TRUE(stage.RunUntilPlaying("beep"));
    AudioProvider* source = stage.First("beep");
    const int listener = 0;
    // Subscribed only now because there is no source to subscribe to until the play has obtained
    // one. The address of listener serves as the key, and its value is not used.
    source->OnReleased().Subscribe(&listener, [&](auto&) { events.push_back(std::string("release") + listed()); });

    ASSERT_TRUE(stage.world.RunUntil([&] { return events.size() == 2; }, 120));
    // The same source plays again below, and its next release should not be recorded.
    source->OnReleased().Unsubscribe(&listener);
    EXPECT_EQ(events, (std::vector<std::string>{"callback (listed)", "release (not listed)"}));
    EXPECT_EQ(stage.Idle(), 1u);

    // The key went with its last play, so the next one takes the first-source
    // path again: the pooled source and the cached clip start it at once.
    int ends = 0;
    stage.manager->Play("beep", nullptr, 0, [&] { ++ends; });
    // Checked without pumping a frame, which holds only because neither source nor clip has to be
    // waited for.
    EXPECT_EQ(stage.First("beep"), source);
    EXPECT_TRUE(source->IsPlaying());
    stage.world.RunFor(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stage.manager->IsListed("beep"));
}

TEST(AudioManager, APlayIsPlacedOnceAtItsTransformOrAtTheOriginWithoutOne) {
    SoundStage stage({Key("horn", audio_test::LongClip)});
    platform::Transform& car = stage.world.Spawn("car").GetTransform();
    car.SetPosition({3, 0, 4});
    stage.manager->Play("horn", &car);
    ASSERT_TRUE(stage.RunUntilPlaying("horn"));
    // The car moves after the play has started, and the source is expected to stay at (3, 0, 4).
    car.SetPosition({10, 0, 0});
    stage.world.Frames(2);
    EXPECT_EQ(stage.First("horn")->GetTransform().Position(), platform::Vector3(3, 0, 4));

    // Without a threshold a second play always joins the first.
    stage.manager->Play("horn");
    ASSERT_TRUE(stage.world.RunUntil([&] { return Listed(stage, "horn") == 2; }, 120));
    const auto sources = stage.manager->ListedSources("horn");
    EXPECT_EQ(sources[1]->GetTransform().Position(), platform::Vector3(0, 0, 0));
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST(AudioManager, TheOverlapThresholdRefusesPlaysTooCloseToTheRunningOnes) {
    // With a threshold of 0.5 s, a play at 0.2 s into the running one is refused and a play after
    // 0.6 s is accepted. The waits read the source's own time, not the world's.
    SoundStage stage({Key("engine", audio_test::LongClip, R"("_loopTresholdTime": 0.5)")});
    int refusedEnds = 0;
    stage.manager->Play("engine");
    // The first play is still obtaining its source: listed but empty, so refused.
    stage.manager->Play("engine", nullptr, 0, [&] { ++refusedEnds; });
    ASSERT_TRUE(stage.RunUntilPlaying("engine"));
    const platform::AudioSource& first = *stage.First("engine")->AudioSource();

    ASSERT_TRUE(stage.world.RunUntil([&] { return first.Time() >= 0.2; }));
    stage.manager->Play("engine", nullptr, 0, [&] { ++refusedEnds; });
    stage.world.Frames(5);
    EXPECT_EQ(Listed(stage, "engine"), 1u);

    ASSERT_TRUE(stage.world.RunUntil([&] { return first.Time() > 0.6; }));
    stage.manager->Play("engine");
    ASSERT_TRUE(stage.world.RunUntil([&] { return Listed(stage, "engine") == 2; }, 120));
    EXPECT_TRUE(first.IsPlaying());

    stage.world.RunFor(4.0);
    // Only the refused plays were given a callback, so a count above 0 could come from nowhere
    // else.
    EXPECT_EQ(refusedEnds, 0);
}

TEST(AudioManager, AStoppedPlayRunsNoCallbackButLeavesTheListAndReturnsToThePool) {
    SoundStage stage({Key("alarm", audio_test::LongClip)});
    int ends = 0;
    stage.manager->Play("alarm", nullptr, 0, [&] { ++ends; });
    ASSERT_TRUE(stage.RunUntilPlaying("alarm"));
    AudioProvider* source = stage.First("alarm");

    stage.manager->Stop("alarm");
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(stage.manager->IsListed("alarm"));  // its clean-up comes on a later frame
    stage.world.Frames(2);
    EXPECT_FALSE(stage.manager->IsListed("alarm"));
    EXPECT_EQ(stage.Idle(), 1u);
    // Runs on well after the stop, so that an end callback that was merely late would be counted.
    stage.world.RunFor(4.0);
    EXPECT_EQ(ends, 0);
}

TEST(AudioManager, StopAlsoCallsOffPlaysStillObtainingTheirSourceOrClip) {
    SoundStage stage({Key("alarm", audio_test::LongClip), Key("siren", audio_test::ShortClip)});
    int ends = 0;
    const auto end = [&] { ++ends; };

    // Waiting for a new source (the pool is cold).
    stage.manager->Play("alarm", nullptr, 0, end);
    // No frame has passed since the play, so there is no source to stop yet and the request itself
    // must be called off.
    stage.manager->Stop("alarm");
    stage.world.RunFor(0.5);
    EXPECT_FALSE(stage.manager->IsListed("alarm"));
    // The source still arrives after the stop, and it has to go into the pool instead of playing
    // or being lost.
    EXPECT_EQ(stage.Idle(), 1u);

    // Waiting for a clip that is not cached yet, with a pooled source.
    stage.manager->Play("siren", nullptr, 0, end);
    stage.manager->Stop("siren");
    stage.world.RunFor(0.5);
    EXPECT_FALSE(stage.manager->IsListed("siren"));
    // Still 1: this play borrowed the idle source and gave it back, without a second one being
    // made.
    EXPECT_EQ(stage.Idle(), 1u);
    EXPECT_EQ(stage.Backend().VoiceCount(), 0u);

    // A stop calls off only what was asked for before it.
    stage.manager->Play("siren", nullptr, 0, end);
    stage.world.RunFor(1.0);
    // All three plays share the counter, so 1 means that only the last, unstopped one reached its
    // end.
    EXPECT_EQ(ends, 1);
}

TEST(AudioManager, AFadingStopScalesTheVolumeByElapsedSecondsAndStopsAtTheFadeTime) {
    // The volume falls with the seconds passed and not with the share of the fade time. In the 2 s
    // fade it is near 0.4 after 0.5 s and exactly 0 after 1.1 s, where a fall spread over the full
    // 2 s would leave almost half.
    SoundStage stage({Key("long fade", audio_test::LongClip, R"("_fade": true, "_fadeTime": 2)"),
                      Key("short fade", audio_test::LongClip, R"("_fade": true, "_fadeTime": 0.5)")});
    stage.manager->Play("long fade");
    ASSERT_TRUE(stage.RunUntilPlaying("long fade"));
    AudioProvider* source = stage.First("long fade");
    stage.manager->Stop("long fade");
    stage.world.RunFor(0.5);
    EXPECT_NEAR(source->AudioSource()->Volume(), 0.4f, 0.03f);
    stage.world.RunFor(0.6);
    EXPECT_EQ(source->AudioSource()->Volume(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // silent until the fade time is up
    // 0.5 + 0.6 + 1.0 = 2.1 s since the stop, just past the fade time of 2 s.
    stage.world.RunFor(1.0);
    EXPECT_FALSE(source->IsPlaying());

    // A fade shorter than a second cuts the sound while it is still audible.
    stage.manager->Play("short fade");
    ASSERT_TRUE(stage.RunUntilPlaying("short fade"));
    source = stage.First("short fade");
    stage.manager->Stop("short fade");
    stage.world.RunFor(0.6);
    EXPECT_FALSE(source->IsPlaying());
    // Stopped at 0.5 s, the volume stays where the fade had brought it, the same 0.4 the long fade
    // passed at that moment.
    EXPECT_NEAR(source->AudioSource()->Volume(), 0.4f, 0.03f);
}

TEST(AudioManager, PauseAndResumePickTheFirstMatchingSourceAndStopLeavesPausedOnes) {
    SoundStage stage({Key("music", audio_test::LongClip)});
    for (int i = 0; i < 3; ++i) {
        stage.manager->Play("music");
    }
    ASSERT_TRUE(stage.world.RunUntil([&] { return Listed(stage, "music") == 3; }, 120));
    // A copy of the list, so the indices below keep naming the same sources after the manager has
    // dropped some.
    const auto sources = stage.manager->ListedSources("music");
    const auto playing = [&] {
        std::vector<bool> states;
        for (const AudioProvider* source : sources) {
            states.push_back(source->IsPlaying());
        }
        return states;
    };

    stage.manager->Pause("music");
    EXPECT_EQ(playing(), (std::vector<bool>{false, true, true}));
    // The first source is already paused, so this call moves on to the second.
    stage.manager->Pause("music");
    EXPECT_EQ(playing(), (std::vector<bool>{false, false, true}));
    // Takes the first paused source in list order, not the one paused last: index 0 plays again
    // and index 1 stays paused.
    stage.manager->Resume("music");
    EXPECT_EQ(playing(), (std::vector<bool>{true, false, true}));

    // Ends the two that are playing. The paused one stays listed, which is why the later resume
    // can still find it.
    stage.manager->Stop("music");
    stage.world.Frames(2);
    EXPECT_EQ(stage.manager->ListedSources("music"), (std::vector<AudioProvider*>{sources[1]}));
    EXPECT_TRUE(sources[1]->IsPaused());
    stage.manager->Resume("music");
    EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST(AudioManager, AClipThatIsNotReusableGoesBackOnlyWhenNoSourceOfItsKeyPlaysIt) {
    SoundStage stage({Key("shot", audio_test::ShortClip, R"("_reusable": false)")});
    // Asset() on this contract shows who still needs the clip: it stays set while a source of the
    // key plays it and is null once the last one is done.
    const auto& contract = stage.Config().GetAudioData("shot")->AudioClipContract();
    int ends = 0;
    const auto end = [&] { ++ends; };
    stage.manager->Play("shot", nullptr, 0, end);
    ASSERT_TRUE(stage.RunUntilPlaying("shot"));
    // Starting the second play 0.3 s later keeps the two ends apart, which leaves a stretch with
    // one play over and the other still sounding.
    ASSERT_TRUE(stage.world.RunUntil([&] { return stage.First("shot")->AudioSource()->Time() >= 0.3; }));
    stage.manager->Play("shot", nullptr, 0, end);
    ASSERT_TRUE(stage.world.RunUntil([&] { return Listed(stage, "shot") == 2; }, 120));

    ASSERT_TRUE(stage.world.RunUntil([&] { return Listed(stage, "shot") == 1; }, 120));
    EXPECT_EQ(ends, 1);
    EXPECT_NE(contract.Asset(), nullptr);  // the second play still sounds it
    // Holding the clip keeps it alive, so an equal pointer later on must mean the same clip and
    // not a new one at a reused address.
    const std::shared_ptr<platform::AudioClip> clip = contract.Asset();
    ASSERT_TRUE(stage.world.RunUntil([&] { return !stage.manager->IsListed("shot"); }, 120));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(contract.Asset(), nullptr);

    stage.manager->Play("shot");
    ASSERT_TRUE(stage.RunUntilPlaying("shot"));
    EXPECT_EQ(contract.Asset(), clip) << "a clip given back comes again without being made again";
}

TEST(AudioManager, APlayWhoseSourceOrClipCannotBeObtainedLogsOnceAndLeavesNothingBehind) {
    int ends = 0;
    const auto end = [&] { ++ends; };
    {
        // Here the source is obtained and the clip fails, so the source has to be handed back. The
        // capture starts after the stage is built, which leaves out anything logged by the set-up.
        SoundStage stage({Key("broken", audio_test::BrokenClip)});
        testing_support::LogCapture log;
        stage.manager->Play("broken", nullptr, 0, end);
        stage.world.RunFor(0.5);
        EXPECT_EQ(LinesContaining(log.Errors(), "Sound \"broken\" cannot play"), 1u);
        EXPECT_FALSE(stage.manager->IsListed("broken"));
        EXPECT_EQ(stage.Idle(), 1u);  // the source went back
    }
    {
        // The same expectations with a good clip and a template that yields no usable source.
        SoundStage stage({Key("beep", audio_test::ShortClip)}, audio_test::BareTemplate);
        testing_support::LogCapture log;
        stage.manager->Play("beep", nullptr, 0, end);
        stage.world.RunFor(0.5);
        EXPECT_EQ(LinesContaining(log.Errors(), "Sound \"beep\" cannot play"), 1u);
        EXPECT_FALSE(stage.manager->IsListed("beep"));
    }
    // Covers both cases: a play that never started must not report an end.
    EXPECT_EQ(ends, 0);
}

}  // namespace
