/*
 * Builds small WAV files byte by byte, writes them to a folder on disk and checks what AudioClip
 * makes of them. Chunk and Format produce the parts, Riff joins them under one header, and
 * WavFileTest::Write turns the bytes into a path that LoadWav can open. Good files are checked
 * through the loaded clip's format, frames and samples, bad ones through the text of the
 * AudioError. The remaining tests go the other way, from samples through FromSamples and SaveWav,
 * and cover the layouts FromSamples must refuse.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioError.h"
#include "platform/audio/SoundSynth.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::AudioClip;
using platform::AudioError;
using Bytes = std::vector<std::uint8_t>;

// Little builders for hand-made WAV files, so each malformed case is a small
// change from a good one.
void Append(Bytes& out, const std::string& tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}
// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 0x1234
// is stored as 34 12. Append32 builds on this by writing its low half first.
void Append16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Append32(Bytes& out, std::uint32_t value) {
    Append16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Append16(out, static_cast<std::uint16_t>(value >> 16));
}
// The declared size is written as given and not compared with the body, so a test can state a
// length the file doesn't hold. An odd body gets a zero byte that the size leaves out, because
// RIFF chunks start at even offsets: three bytes of body give 8 + 3 + 1 = 12 bytes with 3 in the
// size field.
Bytes Chunk(const std::string& id, const Bytes& body, std::uint32_t declaredSize) {
    Bytes out;
    Append(out, id);
    Append32(out, declaredSize);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
    return out;
}
Bytes Chunk(const std::string& id, const Bytes& body) {
    return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}
// Byte rate and frame size are derived from the other arguments so that the header agrees with
// itself: 48000 Hz, 2 channels and 32 bits give 384000 bytes a second and 8 bytes a frame. The
// body is 16 bytes long.
Bytes Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes out;
    Append16(out, tag);
    Append16(out, channels);
    Append32(out, rate);
    Append32(out, rate * channels * bits / 8);
    Append16(out, static_cast<std::uint16_t>(channels * bits / 8));
    Append16(out, bits);
    return out;
}
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    Append(body, "WAVE");
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out;
    Append(out, "RIFF");
    // The RIFF size counts from "WAVE" onwards, which makes it the file's length minus 8.
    Append32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
Bytes Int16Data(std::initializer_list<std::int16_t> samples) {
    Bytes out;
    for (const std::int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -1 is stored as FF FF.
        Append16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

class WavFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) const {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller gets the path to read.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    testing_support::TempFolder folder;
};

TEST_F(WavFileTest, SynthesisedClipSurvivesAWriteAndLoadRoundTrip) {
    const platform::SoundRecipe recipe = platform::SoundSynth::ParseRecipe(
        R"({"name": "blip", "sampleRate": 11025,
            "layers": [{"kind": "tone", "frequency": 330, "duration": 0.05, "volume": 0.7},
                       {"kind": "noise", "duration": 0.03, "volume": 0.2}]})",
        "blip.json");
    const auto written = platform::SoundSynth::Synthesise(recipe);
    written->SaveWav(folder / "blip.wav");

    const auto read = AudioClip::LoadWav(folder / "blip.wav");
    EXPECT_EQ(read->Name(), "blip");
    EXPECT_EQ(read->Format(), AudioClip::SampleFormat::Int16);
    EXPECT_EQ(read->Channels(), 1);
    EXPECT_EQ(read->SampleRate(), 11025);
    // 0.05 s at 11025 Hz is 551.25 frames, so the length can't be exact. The tolerance is just
    // over one frame, about 0.00009 s.
    EXPECT_NEAR(read->Length(), 0.05, 1e-4);
    const auto expected = written->Int16Samples();
    const auto actual = read->Int16Samples();
    // The form with four iterators compares the lengths too, so a clip that lost samples fails
    // here instead of being read past its end.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), actual.begin(), actual.end()));
}

TEST_F(WavFileTest, ReadsFloatStereoAndSkipsOddSizedChunksBeforeTheData) {
    Bytes data;
    for (const float sample : {0.5f, -0.25f, 1.0f, -1.0f}) {
        Append32(data, std::bit_cast<std::uint32_t>(sample));
    }
    // Three bytes force a pad byte. A reader that moved on by the declared size alone would look
    // for "data" one byte too early.
    const Bytes odd = {'x', 'y', 'z'};
    const auto clip = AudioClip::LoadWav(Write(
        "stereo.wav",
        Riff({Chunk("fmt ", Format(3, 2, 48000, 32)), Chunk("LIST", odd), Chunk("data", data)})));
    EXPECT_EQ(clip->Format(), AudioClip::SampleFormat::Float32);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 2u);
    // Samples are interleaved, so frame 0 holds 0.5 and -0.25 and frame 1 holds 1 and -1. The
    // second argument picks the channel.
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -0.25f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 1.0f);
}

TEST_F(WavFileTest, MalformedOrUnsupportedFilesNameTheFileAndTheFault) {
    const Bytes fmt16 = Chunk("fmt ", Format(1, 1, 8000, 16));
    const Bytes data = Chunk("data", Int16Data({1, 2, 3, 4}));
    Bytes wrongMagic = Riff({fmt16, data});
    wrongMagic[3] = 'X';
    struct Case {
        const char* name;
        Bytes bytes;
        const char* fault;
    };
    // Each fault is a part of the expected message. The truncated file declares 400 bytes but
    // holds 4, and the half frame has 6 bytes where a frame takes 4. The surround data is 24
    // bytes, two whole frames of six 16-bit channels, so that only the channel count is wrong.
    const std::vector<Case> cases = {
        {"empty.wav", {}, "not a RIFF/WAVE file"},
        {"magic.wav", wrongMagic, "not a RIFF/WAVE file"},
        {"nofmt.wav", Riff({data}), "no 'fmt ' chunk"},
        {"nodata.wav", Riff({fmt16}), "no 'data' chunk"},
        {"truncated.wav", Riff({fmt16, Chunk("data", Int16Data({1, 2}), 400)}),
         "chunk 'data' is truncated"},
        {"shortfmt.wav", Riff({Chunk("fmt ", Bytes(8, 0)), data}), "'fmt ' chunk is 8 bytes"},
        {"8bit.wav", Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), data}),
         "unsupported sample format"},
        {"surround.wav", Riff({Chunk("fmt ", Format(1, 6, 8000, 16)), Chunk("data", Bytes(24, 0))}),
         "unsupported channel count 6"},
        {"halfframe.wav",
         Riff({Chunk("fmt ", Format(1, 2, 8000, 16)), Chunk("data", Int16Data({1, 2, 3}))}),
         "not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = Write(c.name, c.bytes);
        try {
            AudioClip::LoadWav(file);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the later cases still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const AudioError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

TEST_F(WavFileTest, MissingFileAndUnwritableFolderAreErrors) {
    EXPECT_THROW(AudioClip::LoadWav(folder / "absent.wav"), AudioError);
    const auto clip = AudioClip::FromSamples("one", std::vector<std::int16_t>{1}, 1, 8000);
    EXPECT_THROW(clip->SaveWav(folder / "no-such-folder" / "one.wav"), AudioError);
}

TEST(AudioClip, FromSamplesRejectsImpossibleLayouts) {
    // Each call breaks one rule: no channels, three channels (with two whole frames of data), a
    // rate of zero, and three stereo samples, which make one and a half frames.
    EXPECT_THROW(AudioClip::FromSamples("c", std::vector<std::int16_t>(4), 0, 8000), AudioError);
    EXPECT_THROW(AudioClip::FromSamples("c", std::vector<std::int16_t>(6), 3, 8000), AudioError);
    EXPECT_THROW(AudioClip::FromSamples("c", std::vector<float>(4), 1, 0), AudioError);
    EXPECT_THROW(AudioClip::FromSamples("c", std::vector<float>(3), 2, 8000), AudioError);
    const auto stereo = AudioClip::FromSamples("c", std::vector<float>(8), 2, 4);
    EXPECT_EQ(stereo->FrameCount(), 4u);
    EXPECT_DOUBLE_EQ(stereo->Length(), 1.0);
}

TEST(AudioClip, FloatSamplesAreClippedWhenSavedAsSixteenBit) {
    testing_support::TempFolder folder;
    AudioClip::FromSamples("loud", std::vector<float>{2.0f, -3.0f, 0.5f}, 1, 8000)
        ->SaveWav(folder / "loud.wav");
    const auto read = AudioClip::LoadWav(folder / "loud.wav");
    ASSERT_EQ(read->FrameCount(), 3u);
    // 2 and -3 are limited to 1 and -1 and then scaled by 32767, which is why the lowest value is
    // -32767 and not -32768. 0.5 gives 16383.5, which rounds up to 16384.
    EXPECT_EQ(read->Int16Samples()[0], 32767);
    EXPECT_EQ(read->Int16Samples()[1], -32767);
    EXPECT_EQ(read->Int16Samples()[2], 16384);
}

}  // namespace
