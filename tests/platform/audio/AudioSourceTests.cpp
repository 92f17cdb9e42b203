/*
 * Steps a test world frame by frame and compares what an AudioSource reports with the voices a
 * SilentAudioBackend holds. The source changes its own state as soon as it is called, while the
 * AudioSystem brings the backend's voices into line when a frame runs, so the tests call Frames
 * before they look at the backend. The frame that starts a voice doesn't move its time, which is
 * why the expected times lag one frame behind the number of frames run.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/math/QuaternionMath.h"

#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SilentAudioBackend;

// Frames of 1/8 s against a clip of exactly 0.5 s keep every time exact.
constexpr float Frame = 0.125f;

// 500 samples at 1000 Hz last 0.5 s, exactly four frames of 0.125 s. The samples are all zero
// because the tests look at timing and voices, not at sound.
std::shared_ptr<AudioClip> HalfSecondClip() {
    return AudioClip::FromSamples("half", std::vector<std::int16_t>(500, 0), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The reference to the backend is taken before its pointer is moved into the system. The move
    // hands over ownership but leaves the object where it is, so the reference stays good while
    // backendOwned becomes null.
    AudioSourceTest()
        : backendOwned(std::make_unique<SilentAudioBackend>()),
          backend(*backendOwned),
          system(test.world, std::move(backendOwned)),
          source(test.Spawn("Speaker").AddComponent<AudioSource>()) {
        source.SetClip(HalfSecondClip());
    }

    void Frames(int count, float delta = Frame) { test.Frames(count, delta); }
    // Call this only once a frame has started a voice, since it reads the first entry of the
    // backend's voices.
    const SilentAudioBackend::Voice& OnlyVoice() const {
        EXPECT_EQ(backend.VoiceCount(), 1u);
        return backend.Voices().begin()->second;
    }
    // Comparing ids across frames tells whether a voice was kept or replaced by a new one.
    SilentAudioBackend::VoiceId OnlyVoiceId() const { return backend.Voices().begin()->first; }

    // Members are initialised in this order, not in that of the constructor's list: backend needs
    // backendOwned to be filled, and system needs the world. Destruction runs backwards, so the
    // system goes before the world it was built on.
    testing_support::TestWorld test;
    std::unique_ptr<SilentAudioBackend> backendOwned;
    SilentAudioBackend& backend;
    platform::AudioSystem system;
    AudioSource& source;
};

TEST_F(AudioSourceTest, NonLoopingSourceStopsByItselfAtTheClipsEnd) {
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);  // the voice starts at this frame's end; time moves from the next
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_EQ(OnlyVoice().offsetSeconds, 0.0);

    Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.375);

    // The fourth moving frame brings the time to 0.5, the clip's end, which stops the source,
    // rewinds it and removes its voice.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackState(), AudioSource::State::Stopped);
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_EQ(backend.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsItsTimeOnTheSameVoice) {
    source.SetLoop(true);
    source.Play();
    Frames(1);
    const auto voice = OnlyVoiceId();
    EXPECT_TRUE(OnlyVoice().loop);

    // Five moving frames make 0.625 s, and taking off the clip's 0.5 leaves 0.125. The unchanged
    // id shows that the wrap doesn't restart the voice.
    Frames(5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.125);
    EXPECT_EQ(OnlyVoiceId(), voice);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOnFromIt) {
    source.Play();
    // The first frame starts the voice and two more move it, so the pause falls at 0.25.
    Frames(3);
    const auto voice = OnlyVoiceId();

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frames(8);  // longer than the clip: a paused source never ends
    EXPECT_DOUBLE_EQ(source.Time(), 0.25);
    EXPECT_TRUE(OnlyVoice().paused);

    source.UnPause();
    // The paused voice still exists, so this frame needs no start and moves the time at once, from
    // 0.25 to 0.375.
    Frames(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.375);
    EXPECT_EQ(OnlyVoiceId(), voice);
    EXPECT_FALSE(OnlyVoice().paused);
}

TEST_F(AudioSourceTest, SetTimeStartsPlayFromThereAndSeeksAPlayingSource) {
    source.SetTime(0.25);
    source.Play();
    Frames(1);
    EXPECT_EQ(OnlyVoice().offsetSeconds, 0.25);
    Frames(1);
    EXPECT_DOUBLE_EQ(source.Time(), 0.375);

    source.SetTime(0.125);  // a seek restarts the voice at the new place
    Frames(1);
    EXPECT_EQ(OnlyVoice().offsetSeconds, 0.125);
    EXPECT_DOUBLE_EQ(source.Time(), 0.125);
    // The seek's own frame only restarted the voice, so these three go from 0.125 to 0.5 and end
    // the clip.
    Frames(3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPlayOnARunningSourceRestartsIt) {
    source.Play();
    Frames(3);
    source.Play();
    // Play rewinds at once, before a frame has run. The time was 0.25 until then.
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    Frames(1);
    EXPECT_EQ(OnlyVoice().offsetSeconds, 0.0);

    source.Pause();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    Frames(1);
    EXPECT_EQ(backend.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhateverTheTimeScale) {
    test.world.GetClock().timeScale = 0;
    source.Play();
    Frames(1);
    Frames(1, 0.375f);  // longer than the frame clamp, which game time obeys
    EXPECT_DOUBLE_EQ(source.Time(), 0.375);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesItsVoice) {
    // A looping source can't run out by itself, so a missing voice below must come from disabling
    // or destroying it.
    source.SetLoop(true);
    source.Play();
    Frames(1);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    Frames(1);
    EXPECT_EQ(backend.VoiceCount(), 0u);

    source.SetEnabled(true);
    source.Play();
    Frames(1);
    EXPECT_EQ(backend.VoiceCount(), 1u);
    platform::GameObject::Destroy(source.GetGameObject());
    Frames(2);
    EXPECT_EQ(backend.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileDisabledWarnsAndStaysStopped) {
    testing_support::LogCapture log;
    AudioSource& empty = test.Spawn("Empty").AddComponent<AudioSource>();
    empty.Play();
    source.SetEnabled(false);
    source.Play();
    Frames(1);

    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend.VoiceCount(), 0u);
    const auto warnings = log.Texts(spdlog::level::warn);
    // Exactly two, one for each refused Play and in the order of the calls. The frame in between
    // must not add another.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Empty"), std::string::npos);
    EXPECT_NE(warnings[0].find("without a clip"), std::string::npos);
    EXPECT_NE(warnings[1].find("disabled"), std::string::npos);
}

TEST_F(AudioSourceTest, SetTimeRejectsNegativeTimesAndClampsToTheClip) {
    EXPECT_THROW(source.SetTime(-0.1), platform::AudioError);
    // NaN compares false with every number, so a plain check for less than zero would let it
    // through.
    EXPECT_THROW(source.SetTime(std::numeric_limits<double>::quiet_NaN()), platform::AudioError);
    source.SetTime(3);
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
    // Setting a clip rewinds the source, even when the new clip is as long as the old one.
    source.SetClip(HalfSecondClip());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, VoicesRollOffAndPanFromTheListener) {
    platform::GameObject& ears = test.Spawn("Ears");
    ears.AddComponent<platform::AudioListener>();
    ears.GetTransform().SetPosition({10, 0, 0});
    source.SetSpatialBlend(1);
    source.SetMinDistance(1);
    source.SetVolume(0.5f);
    source.GetTransform().SetPosition({14, 0, 0});  // 4 m to the listener's right
    source.Play();
    Frames(1);
    // 4 m with a minimum distance of 1 gives 1/4, and the volume of 0.5 halves that to 0.125.
    EXPECT_NEAR(OnlyVoice().mix.gain, 0.5f * 0.25f, 1e-5);
    EXPECT_NEAR(OnlyVoice().mix.pan, 1.0f, 1e-5);

    // Turned round, the listener hears it on the left.
    ears.GetTransform().SetRotation(platform::Euler({0, 180, 0}));
    Frames(1);
    EXPECT_NEAR(OnlyVoice().mix.pan, -1.0f, 1e-5);
    // The ear levels hold the pan alone, apart from the gain: the left ear is at 1 although the
    // gain is only 0.125.
    EXPECT_NEAR(OnlyVoice().mix.left, 1.0f, 1e-5);
    EXPECT_NEAR(OnlyVoice().mix.right, 0.0f, 1e-5);
}

}  // namespace
