/*
 * Turns short JSON recipes into clips and checks the samples by counting wave cycles and reading
 * levels at chosen frames. Synth runs the whole path from ParseRecipe to Synthesise, while the
 * error cases stop at ParseRecipe and compare message texts. The expected numbers come from the
 * recipe itself: a time multiplied by the sample rate gives the frame to look at.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::AudioClip;
using platform::AudioError;
using platform::SoundSynth;

// The second argument names the recipe's source, and it comes back at the front of error messages.
std::shared_ptr<AudioClip> Synth(const std::string& json) {
    return SoundSynth::Synthesise(SoundSynth::ParseRecipe(json, "test.json"));
}

// The samples are copied into a vector, which can be compared with == and outlives a clip that
// exists only within one expression.
std::vector<std::int16_t> Samples(const AudioClip& clip) {
    return {clip.Int16Samples().begin(), clip.Int16Samples().end()};
}

// Upward zero crossings between two times: the cycles of a periodic wave.
int Cycles(const AudioClip& clip, double from, double to) {
    const auto first = static_cast<std::size_t>(from * clip.SampleRate());
    const auto last = static_cast<std::size_t>(to * clip.SampleRate());
    int crossings = 0;
    // Starts one frame in because each step looks back at the sample before. A wave that begins at
    // zero and rises has no negative sample in front of it, so its first cycle isn't counted, and
    // the callers allow for a cycle or two.
    for (std::size_t i = first + 1; i < last; ++i) {
        crossings += clip.Int16Samples()[i - 1] < 0 && clip.Int16Samples()[i] >= 0 ? 1 : 0;
    }
    return crossings;
}

TEST(SoundSynth, SameRecipeGivesTheSameSamplesAndTheSeedChangesTheNoise) {
    const std::string recipe = R"({"name": "hiss", "seed": 7, "layers": [
        {"kind": "noise", "duration": 0.1, "volume": 0.5},
        {"kind": "sweep", "from": 900, "to": 300, "duration": 0.1, "wave": "saw"}]})";
    const auto first = Synth(recipe);
    EXPECT_EQ(Samples(*first), Samples(*Synth(recipe)));
    EXPECT_EQ(first->SampleRate(), 22050);
    EXPECT_EQ(first->Channels(), 1);

    std::string reseeded = recipe;
    // The seed is the first 7 in the text, so this changes nothing else in the recipe.
    reseeded.replace(reseeded.find("7"), 1, "8");
    EXPECT_NE(Samples(*first), Samples(*Synth(reseeded)));
}

TEST(SoundSynth, TonesAndSweepsHaveTheirFrequencies) {
    const auto tone =
        Synth(R"({"name": "a", "layers": [{"kind": "tone", "frequency": 440, "duration": 0.5}]})");
    EXPECT_NEAR(Cycles(*tone, 0, 0.5), 220, 1);

    const auto sweep = Synth(
        R"({"name": "s", "layers": [{"kind": "sweep", "from": 800, "to": 200, "duration": 1, "wave": "triangle"}]})");
    // Linear from 800 to 200 Hz: 325 cycles in the first half second, 175 in the second.
    EXPECT_NEAR(Cycles(*sweep, 0, 0.5), 325, 2);
    // The first half runs from 800 to 500 Hz and averages 650, the second from 500 to 200 and
    // averages 350. Half a second of each gives 325 and 175.
    EXPECT_NEAR(Cycles(*sweep, 0.5, 1), 175, 2);

    const auto exponential =
        Synth(R"({"name": "e", "layers": [{"kind": "sweep", "from": 800, "to": 200,
        "duration": 1, "curve": "exponential"}]})");
    // 800 * 4^-t integrates to 600 / ln 4 over the second: ~433 cycles.
    EXPECT_NEAR(Cycles(*exponential, 0, 1), 600 / std::log(4.0), 2);
}

TEST(SoundSynth, EnvelopeShapesEachLayerAndALayersOwnOverridesTheRecipes) {
    // A full-scale square wave shows the envelope level directly in |sample|.
    const auto clip = Synth(R"({"name": "env", "sampleRate": 8000,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2},
        "layers": [{"kind": "tone", "frequency": 100, "wave": "square", "duration": 1},
                   {"kind": "tone", "frequency": 100, "wave": "square", "start": 1, "duration": 0.5,
                    "envelope": {"sustain": 0.25}}]})");
    // The second layer starts at 1 s and lasts 0.5 s, so the clip is 1.5 s long: 12000 frames at
    // 8000 Hz.
    ASSERT_EQ(clip->FrameCount(), 12000u);
    struct Case {
        double time, level;
    };
    // 0.05 is halfway up the attack, 0.1 its peak, and 0.15 halfway down from 1 to 0.5. The
    // release takes up the last 0.2 s of the layer's duration instead of following it, so 0.9 is
    // halfway from 0.5 to 0. At 1.2 the second layer holds its own 0.25, not the recipe's 0.5.
    const Case cases[] = {{0.05, 0.5}, {0.1, 1},    {0.15, 0.75},
                          {0.5, 0.5},  {0.9, 0.25}, {1.2, 0.25}};
    for (const Case& c : cases) {
        // A 100 Hz square at 8000 Hz changes sign every 40 frames, and times such as 0.05 s (frame
        // 400) fall right on a change. One frame further is clear of it.
        const auto frame = static_cast<std::size_t>(c.time * 8000) + 1;  // off the square's edges
        EXPECT_NEAR(std::abs(clip->Sample(frame, 0)), c.level, 0.01) << "at " << c.time << " s";
    }
    EXPECT_LT(std::abs(clip->Sample(7999, 0)), 0.001);  // the release reaches silence
}

TEST(SoundSynth, LayersStartWhereToldAndTheMixClipsInsteadOfWrapping) {
    const auto clip = Synth(R"({"name": "mix", "sampleRate": 8000, "layers": [
        {"kind": "tone", "frequency": 80, "wave": "square", "duration": 0.3},
        {"kind": "tone", "frequency": 80, "wave": "square", "duration": 0.3},
        {"kind": "noise", "start": 0.4, "duration": 0.1}]})");
    ASSERT_EQ(clip->FrameCount(), 4000u);
    // 80 Hz at 8000 Hz makes cycles of 100 frames, so frame 10 is in the high half and frame 60 in
    // the low one. Two full-scale squares add up to twice the range; wrapped to 16 bits, 65534
    // would come out as -2.
    EXPECT_EQ(clip->Int16Samples()[10], 32767);
    EXPECT_EQ(clip->Int16Samples()[60], -32767);
    // The tones end at 0.3 s, frame 2400, and the noise starts at 0.4 s, frame 3200. ASSERT stops
    // at the first bad frame instead of reporting up to 800 of them.
    for (std::size_t i = 2400; i < 3200; ++i) {
        ASSERT_EQ(clip->Int16Samples()[i], 0) << "gap before the noise, frame " << i;
    }
    EXPECT_NE(clip->Int16Samples()[3600], 0);
}

TEST(SoundSynth, BadRecipesNameTheSourceAndTheJsonPath) {
    // A valid layer shared by the cases whose fault lies elsewhere, so that the layer can't be
    // what gets rejected.
    const std::string tone = R"({"kind": "tone", "frequency": 440, "duration": 0.1})";
    struct Case {
        std::string json;
        std::string message;
    };
    // Each message is a part of the full text and gives the path to the faulty field. List
    // positions count from 0, so the bad second layer is layers[1].
    const std::vector<Case> cases = {
        {"{\"name\": ", "test.json: not valid JSON"},
        {R"({"layers": [)" + tone + "]}", "test.json: name: is missing"},
        {R"({"name": "../up", "layers": [)" + tone + "]}",
         "test.json: name: '../up' must be a file name"},
        {R"({"name": "x", "sampleRat": 1, "layers": [)" + tone + "]}",
         "test.json: sampleRat: unknown field"},
        {R"({"name": "x", "sampleRate": 1000, "layers": [)" + tone + "]}",
         "sampleRate: needs a number from 8000"},
        {R"({"name": "x", "seed": -1, "layers": [)" + tone + "]}", "seed: needs a whole number"},
        {R"({"name": "x", "layers": []})", "layers: needs a list of at least one layer"},
        {R"({"name": "x", "layers": [)" + tone + R"(, {"kind": "chirp"}]})",
         "layers[1].kind: 'chirp' is not a layer kind"},
        {R"({"name": "x", "layers": [{"kind": "tone", "duration": 1}]})",
         "layers[0].frequency: is missing"},
        {R"({"name": "x", "layers": [{"kind": "noise", "duration": 0}]})",
         "layers[0].duration: needs a number above 0"},
        {R"({"name": "x", "layers": [{"kind": "noise", "duration": 1, "frequency": 3}]})",
         "layers[0].frequency: unknown field (a layer has kind, start, duration, volume, "
         "envelope)"},
        {R"({"name": "x", "layers": [{"kind": "sweep", "from": 1, "to": 2, "duration": 1, "curve": "log"}]})",
         "layers[0].curve: 'log' is not a curve"},
        {R"({"name": "x", "layers": [{"kind": "tone", "frequency": 1, "duration": 1, "wave": "pulse"}]})",
         "layers[0].wave: 'pulse' is not a wave"},
        {R"({"name": "x", "layers": [{"kind": "noise", "duration": 1, "envelope": {"sustain": 2}}]})",
         "layers[0].envelope.sustain: needs a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        try {
            // Only AudioError is caught below, so another kind of exception would fail the test
            // instead of passing as a rejection.
            SoundSynth::ParseRecipe(c.json, "test.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const AudioError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << "\n  expected: " << c.message;
        }
    }
    EXPECT_THROW(SoundSynth::LoadRecipe("/no/such/recipe.json"), AudioError);
}

}  // namespace
