/*
 * Turns a JSON recipe into a mono 16-bit clip. ParseRecipe reads the fields through Fields, which
 * throws AudioError with the source and JSON path, so a parsed recipe reaches Synthesise with its
 * numbers in range. Synthesise sizes a buffer of doubles to the latest layer end, lets AddLayer
 * sum each layer into it, and only then scales, clamps and rounds. Noise comes from the recipe's
 * seed and the layer's index, so the same recipe gives the same noise.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <utility>

namespace platform {

namespace {

using Json = nlohmann::json;

constexpr int MinSampleRate = 8000;
constexpr int MaxSampleRate = 96000;
// In seconds, and applied to a layer's start and duration separately, so a parsed recipe lasts at
// most 120 s, or 11,520,000 samples at 96000 Hz.
constexpr double MaxDuration = 60;

// Reads one JSON object of a recipe, naming the JSON path in every error.
class Fields {
public:
    // `what` names the object in errors ("recipe", "layer", "envelope").
    Fields(const Json& object, std::string path, const std::string& source, std::string_view what,
           std::initializer_list<std::string_view> known)
        : _object(object), _path(std::move(path)), _source(source) {
        if (!_object.is_object()) {
            Fail(_path, "needs an object");
        }
        // Unknown keys are errors, so a misspelled optional field is reported instead of quietly
        // leaving its default in place.
        for (const auto& [key, value] : _object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                std::string list;
                for (const std::string_view name : known) {
                    list += (list.empty() ? "" : ", ") + std::string(name);
                }
                Fail(Path(key), "unknown field (a " + std::string(what) + " has " + list + ")");
            }
        }
    }

    bool Has(std::string_view key) const { return _object.contains(key); }
    const Json& Child(std::string_view key) const { return _object.at(key); }
    // Inside a layer this gives paths such as layers[0].envelope; at the top level it is the key
    // alone.
    std::string Path(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    // Both bounds are allowed. A missing key gives the fallback, which is not checked against
    // them, or an error when there is none.
    double Number(std::string_view key, double min, double max,
                  std::optional<double> fallback = std::nullopt) const {
        if (!Has(key)) {
            return Required(key, fallback);
        }
        const Json& value = Child(key);
        // Written as "not inside the range" so that a NaN, which fails every comparison, is
        // refused too.
        if (!value.is_number() || !(value.get<double>() >= min && value.get<double>() <= max)) {
            Fail(Path(key), "needs a number from " + Text(min) + " to " + Text(max));
        }
        return value.get<double>();
    }

    // Number lets 0 through, so it is refused here: Frequency divides by a layer's duration and,
    // in an exponential sweep, by its starting frequency.
    double Positive(std::string_view key, double max,
                    std::optional<double> fallback = std::nullopt) const {
        const double value = Number(key, 0, max, fallback);
        if (value <= 0) {
            Fail(Path(key), "needs a number above 0");
        }
        return value;
    }

    std::string String(std::string_view key,
                       std::optional<std::string> fallback = std::nullopt) const {
        // Only a missing key takes the fallback; a value of the wrong type is an error.
        if (!Has(key)) {
            if (!fallback) {
                Fail(Path(key), "is missing");
            }
            return *fallback;
        }
        if (!Child(key).is_string()) {
            Fail(Path(key), "needs a string");
        }
        return Child(key).get<std::string>();
    }

    // Being noreturn lets a function such as ReadWave end on this call without returning a value.
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw AudioError(_source + ": " + (path.empty() ? "" : path + ": ") + reason);
    }

private:
    double Required(std::string_view key, std::optional<double> fallback) const {
        if (!fallback) {
            Fail(Path(key), "is missing");
        }
        return *fallback;
    }
    // std::to_string writes six decimals, so 0.500000 is cut to 0.5 and 60.000000 to 60. The point
    // stops the trimming, which keeps the zeros of 8000.
    static std::string Text(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    // The object and the source name are held by reference and must outlive this reader; the path
    // is copied because callers pass temporaries.
    const Json& _object;
    std::string _path;
    const std::string& _source;
};

// With every field left out, the result is full level from start to end. The times may add up to
// more than the layer's duration, which Level copes with.
SoundEnvelope ReadEnvelope(const Json& json, const std::string& path, const std::string& source) {
    const Fields fields(json, path, source, "envelope", {"attack", "decay", "sustain", "release"});
    SoundEnvelope envelope;
    envelope.attack = fields.Number("attack", 0, MaxDuration, 0.0);
    envelope.decay = fields.Number("decay", 0, MaxDuration, 0.0);
    envelope.sustain = fields.Number("sustain", 0, 1, 1.0);
    envelope.release = fields.Number("release", 0, MaxDuration, 0.0);
    return envelope;
}

SoundWave ReadWave(const Fields& fields) {
    const std::string wave = fields.String("wave", "sine");
    constexpr std::pair<std::string_view, SoundWave> Waves[] = {{"sine", SoundWave::Sine},
                                                                {"square", SoundWave::Square},
                                                                {"triangle", SoundWave::Triangle},
                                                                {"saw", SoundWave::Saw}};
    for (const auto& [name, value] : Waves) {
        if (wave == name) {
            return value;
        }
    }
    fields.Fail(fields.Path("wave"),
                "'" + wave + "' is not a wave (sine, square, triangle or saw)");
}

SoundLayer ReadLayer(const Json& json, const std::string& path, const std::string& source) {
    // The kind is read before a Fields exists, because it decides which field names are allowed.
    if (!json.is_object() || !json.contains("kind")) {
        throw AudioError(source + ": " + path +
                         ": needs an object with a \"kind\" (tone, sweep or noise)");
    }
    const std::string kind = json.at("kind").is_string() ? json.at("kind").get<std::string>() : "";
    SoundLayer layer;
    // Each kind fills this with its own list of names. The branch for an unknown kind throws, so
    // it is set wherever it is used below.
    std::optional<Fields> fields;
    if (kind == "tone") {
        layer.kind = SoundLayer::Kind::Tone;
        fields.emplace(json, path, source, "layer",
                       std::initializer_list<std::string_view>{"kind", "frequency", "wave", "start",
                                                               "duration", "volume", "envelope"});
        // Equal ends make Frequency return the same value throughout, so a tone needs no path of
        // its own in AddLayer.
        layer.fromFrequency = layer.toFrequency = fields->Positive("frequency", MaxSampleRate);
        layer.wave = ReadWave(*fields);
    } else if (kind == "sweep") {
        layer.kind = SoundLayer::Kind::Sweep;
        fields.emplace(
            json, path, source, "layer",
            std::initializer_list<std::string_view>{"kind", "from", "to", "curve", "wave", "start",
                                                    "duration", "volume", "envelope"});
        layer.fromFrequency = fields->Positive("from", MaxSampleRate);
        layer.toFrequency = fields->Positive("to", MaxSampleRate);
        const std::string curve = fields->String("curve", "linear");
        if (curve != "linear" && curve != "exponential") {
            fields->Fail(fields->Path("curve"),
                         "'" + curve + "' is not a curve (linear or exponential)");
        }
        layer.exponentialSweep = curve == "exponential";
        layer.wave = ReadWave(*fields);
    } else if (kind == "noise") {
        layer.kind = SoundLayer::Kind::Noise;
        fields.emplace(json, path, source, "layer",
                       std::initializer_list<std::string_view>{"kind", "start", "duration",
                                                               "volume", "envelope"});
    } else {
        throw AudioError(source + ": " + path + ".kind: '" + kind +
                         "' is not a layer kind (tone, sweep or noise)");
    }
    layer.start = fields->Number("start", 0, MaxDuration, 0.0);
    layer.duration = fields->Positive("duration", MaxDuration);
    layer.volume = fields->Number("volume", 0, 1, 1.0);
    // Without this key the layer stays unset and AddLayer uses the recipe's envelope. An empty
    // object does count as one, with ReadEnvelope's defaults.
    if (fields->Has("envelope")) {
        layer.envelope = ReadEnvelope(fields->Child("envelope"), fields->Path("envelope"), source);
    }
    return layer;
}

// Allows no separators and no leading dot, so a name can be neither a path nor "..".
bool IsFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // The cast matters because isalnum is undefined for negative char values.
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' ||
                      c == '.';
           });
}

// SplitMix64: tiny, fast and the same everywhere, unlike the standard
// distributions whose output differs between library versions.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : _state(seed) {}
    double Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits fit a double exactly. Dividing by 2^52 gives 0 up to just under 2, and
        // subtracting 1 centres that on zero.
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;  // [-1, 1)
    }

private:
    std::uint64_t _state;
};

// The phase counts cycles and must lie in [0, 1), which AddLayer ensures. The triangle rises from
// -1 at phase 0 to 1 at 0.5 and falls back, crossing 0 at 0.25 and 0.75.
double Wave(SoundWave wave, double phase) {
    switch (wave) {
        case SoundWave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case SoundWave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case SoundWave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case SoundWave::Saw:
            return 2 * phase - 1;
    }
    return 0;
}

// Halfway from 200 to 800 Hz, the linear sweep is at 500 and the exponential one at 200 * 4^0.5 =
// 400. The exponential form needs both ends above 0.
double Frequency(const SoundLayer& layer, double t) {
    const double progress = std::clamp(t / layer.duration, 0.0, 1.0);
    if (layer.exponentialSweep) {
        return layer.fromFrequency * std::pow(layer.toFrequency / layer.fromFrequency, progress);
    }
    return layer.fromFrequency + (layer.toFrequency - layer.fromFrequency) * progress;
}

void AddLayer(const SoundRecipe& recipe, std::size_t index, std::vector<double>& mix) {
    const SoundLayer& layer = recipe.layers[index];
    // A layer's envelope replaces the recipe's as a whole; the two are not merged field by field.
    const SoundEnvelope& envelope = layer.envelope ? *layer.envelope : recipe.envelope;
    const double rate = recipe.sampleRate;
    const auto first = static_cast<std::size_t>(std::lround(layer.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(layer.duration * rate));
    // Each layer has its own noise stream, so adding a layer leaves the others unchanged.
    NoiseSource noise(recipe.seed * 0x100000001B3ull + index);
    // The phase is accumulated rather than computed as frequency times t, which would give the
    // wrong pitch while a sweep's frequency changes.
    double phase = 0;
    // The check against the mix size is needed because start and duration are rounded separately:
    // half a sample each rounds to 1 and 1, but their sum also rounds to 1.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = 0;
        if (layer.kind == SoundLayer::Kind::Noise) {
            value = noise.Next();
        } else {
            value = Wave(layer.wave, phase);
            phase += Frequency(layer, t) / rate;
            // Taking off the whole part also handles steps of more than one cycle, which occur
            // when the frequency is above the sample rate.
            phase -= std::floor(phase);
        }
        // Layers add up, so the sum may leave -1 to 1; Synthesise clamps it at the end.
        mix[first + i] += value * layer.volume * envelope.Level(t, layer.duration);
    }
}

}  // namespace

// With attack 0.1, decay 0.2 and sustain 0.5, the level at t = 0.2 is 1 - 0.5 * 0.1 / 0.2 = 0.75.
// An attack or decay of 0 is skipped by its comparison, so neither is divided by.
double SoundEnvelope::Level(double t, double duration) const {
    double level = sustain;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1 - (1 - sustain) * (t - attack) / decay;
    }
    const double remaining = duration - t;
    if (remaining < release) {
        // The release scales whatever level has been reached, so a sound too short to finish its
        // attack still fades out. With a release of 0.2 and 0.05 s left, the factor is 0.25.
        level *= std::max(0.0, remaining / release);
    }
    return level;
}

SoundRecipe SoundSynth::ParseRecipe(std::string_view json, const std::string& source) {
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& error) {
        throw AudioError(source + ": not valid JSON (" + error.what() + ")");
    }
    const Fields fields(document, "", source, "recipe",
                        {"name", "sampleRate", "seed", "volume", "envelope", "layers"});
    SoundRecipe recipe;
    recipe.name = fields.String("name");
    if (!IsFileName(recipe.name)) {
        fields.Fail("name",
                    "'" + recipe.name + "' must be a file name (letters, digits, '_', '-', '.')");
    }
    const double rate = fields.Number("sampleRate", MinSampleRate, MaxSampleRate, 22050.0);
    // Any JSON number passes the range check, so 22050.0 is accepted here and 22050.5 is refused.
    if (rate != std::floor(rate)) {
        fields.Fail("sampleRate", "needs a whole number");
    }
    recipe.sampleRate = static_cast<int>(rate);
    if (fields.Has("seed")) {
        // Refuses negative and fractional seeds. The value is read as an integer and not through
        // Number, since a double cannot hold every 64-bit seed exactly.
        if (!fields.Child("seed").is_number_unsigned()) {
            fields.Fail("seed", "needs a whole number of 0 or more");
        }
        recipe.seed = fields.Child("seed").get<std::uint64_t>();
    }
    recipe.volume = fields.Number("volume", 0, 1, 1.0);
    if (fields.Has("envelope")) {
        recipe.envelope = ReadEnvelope(fields.Child("envelope"), "envelope", source);
    }
    // The key is tested first because Child throws the JSON library's own error when it is
    // missing.
    if (!fields.Has("layers") || !fields.Child("layers").is_array() ||
        fields.Child("layers").empty()) {
        fields.Fail("layers", "needs a list of at least one layer");
    }
    const Json& layers = fields.Child("layers");
    // The order is kept because a layer's index feeds its noise seed: moving a noise layer changes
    // its sound.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        recipe.layers.push_back(ReadLayer(layers[i], "layers[" + std::to_string(i) + "]", source));
    }
    return recipe;
}

SoundRecipe SoundSynth::LoadRecipe(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AudioError(file.string() + ": cannot open the recipe (missing or unreadable)");
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file's path becomes the source name that starts each error.
    return ParseRecipe(text, file.string());
}

std::shared_ptr<AudioClip> SoundSynth::Synthesise(const SoundRecipe& recipe) {
    double end = 0;
    for (const SoundLayer& layer : recipe.layers) {
        end = std::max(end, layer.start + layer.duration);
    }
    // A single layer starting at 0.5 s and lasting 1 s gives 33075 samples at 22050 Hz.
    std::vector<double> mix(static_cast<std::size_t>(std::lround(end * recipe.sampleRate)), 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        AddLayer(recipe, i, mix);
    }
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [&](double value) {
        // Clamping comes before the conversion because two layers at full level can sum to 2, and
        // 65534 does not fit 16 bits. The scale is symmetric, so -1 becomes -32767.
        return static_cast<std::int16_t>(
            std::lround(std::clamp(value * recipe.volume, -1.0, 1.0) * 32767.0));
    });
    return AudioClip::FromSamples(recipe.name, std::move(samples), 1, recipe.sampleRate);
}

}  // namespace platform
