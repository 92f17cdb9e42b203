#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip;

// A level that rises over `attack` seconds, falls to `sustain` over `decay`,
// holds, and fades to silence over the last `release` seconds of its layer.
struct SoundEnvelope {
    double attack = 0;
    double decay = 0;
    double sustain = 1;
    double release = 0;

    // The level `t` seconds into a layer of `duration` seconds.
    double Level(double t, double duration) const;
};

enum class SoundWave { Sine, Square, Triangle, Saw };

// One voice of a recipe: a tone, a frequency sweep or noise, placed at
// `start` seconds for `duration` seconds.
struct SoundLayer {
    enum class Kind { Tone, Sweep, Noise };

    Kind kind = Kind::Tone;
    double start = 0;
    double duration = 0;
    double volume = 1;
    double fromFrequency = 0;  // a tone has one frequency: from == to
    double toFrequency = 0;
    bool exponentialSweep = false;
    SoundWave wave = SoundWave::Sine;
    std::optional<SoundEnvelope> envelope;  // else the recipe's
};

// A sound described as layers mixed together (see tools/soundsynth/README.md).
struct SoundRecipe {
    std::string name;
    int sampleRate = 22050;
    std::uint64_t seed = 1;
    double volume = 1;
    SoundEnvelope envelope;
    std::vector<SoundLayer> layers;
};

// Turns sound recipes into clips: 16-bit mono, the same samples for the same
// recipe on every machine (noise comes from the recipe's seed).
class SoundSynth {
public:
    // Throws AudioError "<source>: <json path>: <what is wrong>" for text that
    // is not JSON, an unknown field, a missing one, or a value out of range.
    static SoundRecipe ParseRecipe(std::string_view json, const std::string& source);
    // Reads and parses a recipe file; AudioError names the file.
    static SoundRecipe LoadRecipe(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> Synthesise(const SoundRecipe& recipe);
};

}  // namespace platform
