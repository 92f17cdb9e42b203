/*
 * Plays synthesised beeps through a real SDL mixer on a dummy device and checks that sources,
 * voices and mixer channels start and end together. The device consumes samples in real time, so
 * SdlAudioTest ticks the world by the time that has really passed instead of by fixed frames. The
 * driver is chosen through an environment variable that the whole process shares, so it has to be
 * set before a backend opens, and the tests that change it set it back to the dummy. Other tests
 * cover OpenAudioBackend's fall back to silence and what reaches the terminal.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAudioBackend.h"
#include "platform/audio/SoundSynth.h"

#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using platform::AudioSource;
using platform::SdlAudioBackend;
using Clock = std::chrono::steady_clock;

std::shared_ptr<platform::AudioClip> Beep(double seconds) {
    const std::string recipe = R"({"name": "beep", "sampleRate": 22050, "layers": [
        {"kind": "tone", "frequency": 660, "duration": )" +
                               std::to_string(seconds) + "}]}";
    return platform::SoundSynth::Synthesise(platform::SoundSynth::ParseRecipe(recipe, "beep.json"));
}

// A world whose audio goes to SDL's dummy driver: a real mixer and device
// thread that consume samples in real time and sound nothing.
class SdlAudioTest : public ::testing::Test {
protected:
    // SDL reads the driver name when its audio starts, so the variable must be set before Open,
    // and the last argument replaces a value already in the environment. The raw pointer is taken
    // before the move, because opened is null afterwards.
    SdlAudioTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = SdlAudioBackend::Open();
        backend = opened.get();
        system = std::make_unique<platform::AudioSystem>(test.world, std::move(opened));
    }

    // Pumps frames with the real time that passed, about 100 a second.
    template <typename Condition>
    bool PumpUntil(Condition condition, double maxSeconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(maxSeconds);
        auto last = Clock::now();
        // The condition is tested before the first sleep and once more after the loop, so a change
        // made by the very last tick still counts.
        while (!condition() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Clock::now();
            // The measured time is passed on, not the nominal 10 ms, since sleeps overrun and the
            // source's clock would otherwise fall behind the device.
            test.world.Tick(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return condition();
    }
    void PumpFor(double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        // The clock itself is the condition. The extra second on the limit makes sure the
        // condition ends the loop and not the limit.
        PumpUntil([&] { return Clock::now() >= end; }, seconds + 1);
    }

    testing_support::TestWorld test;
    SdlAudioBackend* backend = nullptr;
    std::unique_ptr<platform::AudioSystem> system;
};

TEST_F(SdlAudioTest, SynthesisedClipPlaysOnTheDeviceToItsEnd) {
    AudioSource& source = test.Spawn("Beeper").AddComponent<AudioSource>();
    source.SetClip(Beep(0.2));
    const auto started = Clock::now();
    source.Play();
    // A tiny tick is enough to start the voice and leaves the source's time close to the
    // beginning.
    test.world.Tick(0.001f);
    EXPECT_EQ(backend->ChannelsPlaying(), 1);

    ASSERT_TRUE(PumpUntil([&] { return !source.IsPlaying(); }, 3.0));
    // The source must not end before the clip's 0.2 s have really passed. The limit of 3 s above
    // only leaves room for a slow machine.
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - started).count(), 0.2);
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_EQ(backend->VoiceCount(), 0u);
    EXPECT_EQ(backend->ChannelsPlaying(), 0);
}

TEST_F(SdlAudioTest, LoopStartedMidClipGoesOnWithTheWholeClip) {
    AudioSource& source = test.Spawn("Engine").AddComponent<AudioSource>();
    source.SetClip(Beep(0.1));
    source.SetLoop(true);
    source.SetTime(0.07);
    source.Play();
    // Starting at 0.07 and running 0.4 s passes the end of the 0.1 s clip several times, so a
    // channel that played just the tail would be idle by now.
    PumpFor(0.4);  // the device finished the 0.03 s tail long ago
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(backend->ChannelsPlaying(), 1);

    source.Stop();
    test.world.Tick(0.01f);
    EXPECT_EQ(backend->ChannelsPlaying(), 0);
}

TEST_F(SdlAudioTest, ClipIsConvertedOnceAndFreedWithIt) {
    auto clip = Beep(0.05);
    AudioSource& first = test.Spawn("A").AddComponent<AudioSource>();
    AudioSource& second = test.Spawn("B").AddComponent<AudioSource>();
    first.SetClip(clip);
    second.SetClip(clip);
    first.Play();
    second.Play();
    test.world.Tick(0.01f);
    EXPECT_EQ(backend->VoiceCount(), 2u);
    // Two voices share one converted copy, because both sources hold the same clip.
    EXPECT_EQ(backend->CachedClipCount(), 1u);

    first.SetClip(nullptr);
    second.SetClip(nullptr);
    // The sources let go of the clip above and this drops the test's own reference. The next tick
    // must then clear both the voices and the cached copy.
    clip.reset();
    test.world.Tick(0.01f);
    EXPECT_EQ(backend->VoiceCount(), 0u);
    EXPECT_EQ(backend->CachedClipCount(), 0u);
}

TEST(OpenAudioBackend, OpensTheDummyDeviceOrFallsBackToSilenceWithOneLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(platform::OpenAudioBackend()->Name(), "sdl");

    // Capturing starts after the successful open, so the single line counted below belongs to the
    // failed one.
    testing_support::LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(platform::OpenAudioBackend()->Name(), "silent");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, spdlog::level::warn);
    EXPECT_NE(log.Lines()[0].text.find("plays silently"), std::string::npos);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    auto open = SdlAudioBackend::Open();
    // The first backend is still held in open, and a second one can't be opened beside it.
    EXPECT_THROW(SdlAudioBackend::Open(), platform::AudioError);
}

// Where there is no sound card, ALSA prints its complaints straight to the
// terminal while SDL looks for one; the probe keeps them off it. (With a
// card the device opens and the terminal stays quiet as well.)
TEST(OpenAudioBackend, LooksForADeviceWithoutWritingToTheTerminal) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    // Text still in the buffer must go out to the real stderr before the switch, or it would count
    // as captured.
    std::fflush(stderr);
    // The swap is made on the file descriptor, so it also catches what a C library writes, which
    // redirecting a C++ stream would miss.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
    {
        // The inner scope destroys the backend while stderr is still redirected, so messages
        // printed on closing are caught as well.
        testing_support::LogCapture log;
        const auto backend = platform::OpenAudioBackend();
        EXPECT_LE(log.Lines().size(), 1u);
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fseek(captured, 0, SEEK_END);
    const long written = std::ftell(captured);
    std::rewind(captured);
    // ftell gives -1 when it fails, which max turns into an empty string. The resize then keeps
    // only what was really read.
    std::string text(static_cast<std::size_t>(std::max(written, 0L)), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), captured));
    std::fclose(captured);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(text, "");
}

}  // namespace
