#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory as interleaved PCM frames: 16-bit integers or 32-bit
// floats, one or two channels, at its own sample rate. Clips are immutable and
// shared between the sources that play them.
class AudioClip {
public:
    enum class SampleFormat { Int16, Float32 };

    static constexpr int MaxChannels = 2;

    // Reads a RIFF/WAVE file of 16-bit integer or 32-bit float PCM, mono or
    // stereo. Throws AudioError naming the file for a missing, unreadable,
    // malformed or unsupported one.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

    // Clips made in code (the synthesiser, tests). `interleaved` holds
    // channels samples per frame; throws AudioError for a channel count other
    // than 1 or 2, a sample rate that is not positive, or a sample count that
    // is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                  std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int sampleRate);

    const std::string& Name() const { return _name; }
    SampleFormat Format() const { return _format; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::size_t FrameCount() const { return _frameCount; }
    // Length in seconds.
    double Length() const { return static_cast<double>(_frameCount) / _sampleRate; }

    // The samples in their stored format; the other format's span is empty.
    std::span<const std::int16_t> Int16Samples() const { return _int16; }
    std::span<const float> FloatSamples() const { return _float; }
    // One sample as a float in [-1, 1], whatever the stored format.
    float Sample(std::size_t frame, int channel) const;

    // Writes the clip as a 16-bit PCM WAV file (float samples are clipped to
    // [-1, 1] and rounded). Throws AudioError when the file cannot be written.
    void SaveWav(const std::filesystem::path& file) const;

private:
    AudioClip(std::string name, SampleFormat format, int channels, int sampleRate,
              std::size_t sampleCount);

    std::string _name;
    SampleFormat _format;
    int _channels;
    int _sampleRate;
    std::size_t _frameCount;
    std::vector<std::int16_t> _int16;
    std::vector<float> _float;
};

}  // namespace platform
