#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

// The RIFF/WAVE codec behind AudioClip::LoadWav and SaveWav, on bytes in
// memory. Decoding throws AudioError whose message starts with `source`.
std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& source,
                                     std::string clipName);
// A 16-bit PCM file of the clip's channels and rate.
std::vector<std::uint8_t> EncodeWav16(const AudioClip& clip);

}  // namespace platform
