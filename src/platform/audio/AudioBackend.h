#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class AudioClip;
struct VoiceMix;

// Where voices sound: a device, or nowhere. The AudioSystem keeps every
// source's timeline (position, ends, loops) itself and only tells the backend
// what to start, pause, resume, stop and how loud, so every backend ends and
// loops a source at the same frame.
class AudioBackend {
public:
    using VoiceId = std::uint32_t;

    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts `clip` `offsetSeconds` into it; a looping voice goes on with the
    // whole clip after that first pass. The voice starts silent until MixVoice.
    virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                               bool loop) = 0;
    // These ignore voices that were stopped already.
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void PauseVoice(VoiceId voice) = 0;
    virtual void ResumeVoice(VoiceId voice) = 0;
    virtual void MixVoice(VoiceId voice, const VoiceMix& mix) = 0;
    // Called once a frame after every voice was updated.
    virtual void EndFrame() {}
    // Voices started and not stopped yet.
    virtual std::size_t VoiceCount() const = 0;
};

}  // namespace platform
