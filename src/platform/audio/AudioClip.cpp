/*
 * Creates clips from WAV files or from samples in memory and writes them back as WAV. LoadWav
 * reads the whole file and leaves the format to DecodeWav; both FromSamples overloads validate the
 * layout, construct the clip and then move the samples into the vector that matches its format.
 * Sample reads either format through one interleaved index, and SaveWav writes the bytes
 * EncodeWav16 makes.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioError.h"
#include "platform/audio/WavFile.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace platform {

namespace {

// Channels are checked first so that the remainder below never divides by zero. Seven samples in
// stereo leave 7 % 2 = 1 and throw; zero samples pass and give a clip of length 0.
void CheckLayout(const std::string& name, std::size_t sampleCount, int channels, int sampleRate) {
    if (channels < 1 || channels > AudioClip::MaxChannels) {
        throw AudioError("clip '" + name + "': " + std::to_string(channels) +
                         " channels; a clip is mono or stereo");
    }
    if (sampleRate <= 0) {
        throw AudioError("clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                         " must be positive");
    }
    if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        throw AudioError("clip '" + name + "': " + std::to_string(sampleCount) +
                         " samples are not a whole number of " + std::to_string(channels) +
                         "-channel frames");
    }
}

}  // namespace

// Divides by the channel count, so CheckLayout must have passed first: 8 stereo samples make 4
// frames.
AudioClip::AudioClip(std::string name, SampleFormat format, int channels, int sampleRate,
                     std::size_t sampleCount)
    : _name(std::move(name)),
      _format(format),
      _channels(channels),
      _sampleRate(sampleRate),
      _frameCount(sampleCount / static_cast<std::size_t>(channels)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AudioError(file.string() + ": cannot open the sound file (missing or unreadable)");
    }
    // Braces keep this a variable; with parentheses the line could parse as a function
    // declaration.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw AudioError(file.string() + ": reading the sound file failed");
    }
    return DecodeWav(bytes, file.string(), file.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate) {
    CheckLayout(name, interleaved.size(), channels, sampleRate);
    // The constructor is private, so make_shared cannot reach it. It takes the sample count now,
    // before the vector is moved from.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), SampleFormat::Int16, channels,
                                                  sampleRate, interleaved.size()));
    clip->_int16 = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int sampleRate) {
    CheckLayout(name, interleaved.size(), channels, sampleRate);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), SampleFormat::Float32, channels,
                                                  sampleRate, interleaved.size()));
    clip->_float = std::move(interleaved);
    return clip;
}

// Stereo frame 3, channel 1 is index 3 * 2 + 1 = 7. Dividing by 32768 maps -32768 to exactly -1
// and 32767 to just under 1. An index past the end throws std::out_of_range, but `channel` itself
// is not checked and must be below Channels().
float AudioClip::Sample(std::size_t frame, int channel) const {
    const std::size_t index =
        frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    return _format == SampleFormat::Int16 ? static_cast<float>(_int16.at(index)) / 32768.0f
                                          : _float.at(index);
}

void AudioClip::SaveWav(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = EncodeWav16(*this);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state tested next, as
    // does a failed open.
    out.close();
    if (!out) {
        throw AudioError(file.string() + ": cannot write the sound file");
    }
}

}  // namespace platform
