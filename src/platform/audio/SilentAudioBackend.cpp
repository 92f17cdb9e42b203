#include "platform/audio/SilentAudioBackend.h"

#include <utility>

namespace platform {

AudioBackend::VoiceId SilentAudioBackend::StartVoice(std::shared_ptr<const AudioClip> clip,
                                                     double offsetSeconds, bool loop) {
    const VoiceId id = _nextVoice++;
    _voices[id] = Voice{std::move(clip), offsetSeconds, loop, false, VoiceMix{0, 0, 0, 0}};
    return id;
}

void SilentAudioBackend::PauseVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.paused = true;
    }
}

void SilentAudioBackend::ResumeVoice(VoiceId voice) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.paused = false;
    }
}

void SilentAudioBackend::MixVoice(VoiceId voice, const VoiceMix& mix) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.mix = mix;
    }
}

}  // namespace platform
