/*
 * Converts between WAV bytes and audio clips. Decoding runs in a fixed order: a walk over the
 * chunks records the format and a view of the sample bytes, the format is checked, and only then
 * are the samples unpacked, because the unpacking relies on those checks. Encoding writes a
 * 44-byte header followed by the samples as 16-bit integers. Both directions handle numbers byte
 * by byte, lowest byte first, so the result does not depend on the byte order of the machine.
 */
#include "platform/audio/WavFile.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace platform {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// The bytes 0x34 0x12 read as 0x1234. There is no bounds check here, so the caller must know that
// both bytes exist.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened to 32 unsigned bits before its shift; a plain promoted int shifted by
    // 24 could run into the sign bit.
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void WriteU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

void WriteTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// The view points into the given bytes rather than copying them, and the caller must know that
// four bytes are present.
std::string_view Tag(std::span<const std::uint8_t> bytes, std::size_t at) {
    return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Keeps a view of the bytes and a reference to the source name, so both must outlive the decoder.
// DecodeWav meets this by creating and using it within one expression.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, const std::string& source)
        : _bytes(bytes), _source(source) {}

    std::shared_ptr<AudioClip> Decode(std::string clipName) {
        ReadChunks();
        if (!_format) {
            Fail("no 'fmt ' chunk; not a WAV file this game can read");
        }
        if (!_data) {
            Fail("no 'data' chunk; the file holds no samples");
        }
        CheckFormat();
        return BuildClip(std::move(clipName));
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw AudioError(_source + ": " + reason);
    }

    void ReadChunks() {
        // The length test comes first so that the two tag reads stay within the bytes.
        if (_bytes.size() < 12 || Tag(_bytes, 0) != "RIFF" || Tag(_bytes, 8) != "WAVE") {
            Fail("not a RIFF/WAVE file (it does not start with 'RIFF....WAVE')");
        }
        std::size_t at = 12;
        // The walk ends when fewer than 8 bytes remain, too few for a chunk header, so a short
        // tail is ignored.
        while (at + 8 <= _bytes.size()) {
            const std::string_view id = Tag(_bytes, at);
            const std::uint32_t size = ReadU32(_bytes, at + 4);
            const std::size_t body = at + 8;
            // The declared size is compared with what is left instead of being added to the
            // offset, a sum that could wrap where size_t has 32 bits. The subtraction cannot wrap,
            // since the loop condition puts body within the bytes.
            if (size > _bytes.size() - body) {
                Fail("chunk '" + std::string(id) + "' is truncated (" + std::to_string(size) +
                     " bytes declared, " + std::to_string(_bytes.size() - body) + " present)");
            }
            // A later 'fmt ' chunk replaces an earlier one, but the first 'data' chunk is kept.
            // Chunks with other names are stepped over, and the two may come in either order.
            if (id == "fmt ") {
                ReadFormat(_bytes.subspan(body, size));
            } else if (id == "data" && !_data) {
                _data = _bytes.subspan(body, size);
            }
            // Chunks are padded to an even length.
            at = body + size + (size % 2);
        }
    }

    void ReadFormat(std::span<const std::uint8_t> chunk) {
        if (chunk.size() < 16) {
            Fail("'fmt ' chunk is " + std::to_string(chunk.size()) +
                 " bytes; it needs at least 16");
        }
        Format format;
        format.tag = ReadU16(chunk, 0);
        format.channels = ReadU16(chunk, 2);
        format.sampleRate = ReadU32(chunk, 4);
        format.blockAlign = ReadU16(chunk, 12);
        format.bitsPerSample = ReadU16(chunk, 14);
        // Reading two bytes at offset 24 needs 26 bytes. A shorter chunk keeps the extensible tag,
        // which CheckFormat then refuses as unsupported.
        if (format.tag == FormatExtensible && chunk.size() >= 26) {
            format.tag = ReadU16(chunk, 24);  // the first two bytes of the sub-format GUID
        }
        _format = format;
    }

    // Runs after Decode has confirmed that both optionals are set. The order of the tests matters:
    // sample width and channel count are known to be nonzero before the block align is compared
    // with them, so the remainder taken last cannot divide by zero.
    void CheckFormat() const {
        const Format& format = *_format;
        const bool int16 = format.tag == FormatPcm && format.bitsPerSample == 16;
        const bool float32 = format.tag == FormatFloat && format.bitsPerSample == 32;
        if (!int16 && !float32) {
            Fail("unsupported sample format (format tag " + std::to_string(format.tag) + ", " +
                 std::to_string(format.bitsPerSample) +
                 " bits); save it as 16-bit integer or 32-bit float PCM");
        }
        if (format.channels < 1 || format.channels > AudioClip::MaxChannels) {
            Fail("unsupported channel count " + std::to_string(format.channels) +
                 "; save it as mono or stereo");
        }
        // The upper limit keeps the rate representable as the int that BuildClip converts it to.
        if (format.sampleRate == 0 ||
            format.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
            Fail("invalid sample rate " + std::to_string(format.sampleRate));
        }
        // For 16-bit stereo the expected frame size is 2 * 16 / 8 = 4 bytes.
        if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
            Fail("block align " + std::to_string(format.blockAlign) + " does not match " +
                 std::to_string(format.channels) + " channels of " +
                 std::to_string(format.bitsPerSample) + " bits");
        }
        if (_data->size() % format.blockAlign != 0) {
            Fail("'data' chunk of " + std::to_string(_data->size()) +
                 " bytes is not a whole number of " + std::to_string(format.blockAlign) +
                 "-byte frames");
        }
    }

    std::shared_ptr<AudioClip> BuildClip(std::string clipName) const {
        const Format& format = *_format;
        const std::span<const std::uint8_t> data = *_data;
        const int channels = format.channels;
        const int rate = static_cast<int>(format.sampleRate);
        // CheckFormat lets through only 16-bit integer and 32-bit float, so the tag alone settles
        // the sample width here.
        if (format.tag == FormatPcm) {
            std::vector<std::int16_t> samples(data.size() / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
            }
            return AudioClip::FromSamples(std::move(clipName), std::move(samples), channels, rate);
        }
        std::vector<float> samples(data.size() / 4);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Takes over the bit pattern as it is, so values outside [-1, 1] are not clipped at
            // this point.
            samples[i] = std::bit_cast<float>(ReadU32(data, i * 4));
        }
        return AudioClip::FromSamples(std::move(clipName), std::move(samples), channels, rate);
    }

    std::span<const std::uint8_t> _bytes;
    const std::string& _source;
    std::optional<Format> _format;
    std::optional<std::span<const std::uint8_t>> _data;
};

// NaN and infinities become silence, and other values are clipped before scaling so that the cast
// cannot overflow. The scale is 32767 on both sides: -1 gives -32767, and 0.5 gives 16383.5, which
// rounds to 16384.
std::int16_t ToInt16(float sample) {
    const float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& source,
                                     std::string clipName) {
    return Decoder(bytes, source).Decode(std::move(clipName));
}

std::vector<std::uint8_t> EncodeWav16(const AudioClip& clip) {
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const std::size_t sampleCount = clip.FrameCount() * channels;
    const auto dataBytes = static_cast<std::uint32_t>(sampleCount * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    WriteTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes. For
    // 100 stereo frames there are 400 data bytes, so 436 is written and the file is 444 bytes
    // long.
    WriteU32(out, 36 + dataBytes);
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    WriteU32(out, 16);
    WriteU16(out, FormatPcm);
    WriteU16(out, channels);
    WriteU32(out, rate);
    // Bytes per second, then bytes per frame: 22050 Hz stereo gives 88200 and 4.
    WriteU32(out, rate * channels * 2);
    WriteU16(out, static_cast<std::uint16_t>(channels * 2));
    WriteU16(out, 16);
    WriteTag(out, "data");
    WriteU32(out, dataBytes);
    const std::span<const std::int16_t> int16 = clip.Int16Samples();
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // An empty 16-bit view is taken to mean that the clip holds floats. Samples that are
        // already 16-bit pass through unchanged.
        const std::int16_t sample = !int16.empty() ? int16[i] : ToInt16(clip.FloatSamples()[i]);
        WriteU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace platform
