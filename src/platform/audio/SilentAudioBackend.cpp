/*
 * Records voices in a list instead of sounding them. StartVoice appends an entry, and the calls
 * that change or stop a voice go through Find and ignore an id that is not listed.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>

namespace platform {

AudioBackend::VoiceId SilentAudioBackend::StartVoice(std::shared_ptr<const AudioClip> clip,
                                                     double offsetSeconds, bool loop) {
    const VoiceId id = _nextVoice++;
    _voices.emplace_back(id, Voice{std::move(clip), offsetSeconds, loop, false, VoiceMix{0, 0, 0, 0}});
    return id;
}

SilentAudioBackend::VoiceList::iterator SilentAudioBackend::Find(VoiceId voice) {
    // Binary search, which relies on the list staying in id order. It lands on the first id not
    // below the wanted one, hence the equality check: with ids 1, 3 and 4, a search for 2 lands on
    // 3 and gives end().
    const auto found = std::lower_bound(_voices.begin(), _voices.end(), voice,
                                        [](const auto& entry, VoiceId id) { return entry.first < id; });
    return found != _voices.end() && found->first == voice ? found : _voices.end();
}

void SilentAudioBackend::StopVoice(VoiceId voice) {
    if (const auto found = Find(voice); found != _voices.end()) {
        _voices.erase(found);
    }
}

void SilentAudioBackend::PauseVoice(VoiceId voice) {
    if (const auto found = Find(voice); found != _voices.end()) {
        found->second.paused = true;
    }
}

void SilentAudioBackend::ResumeVoice(VoiceId voice) {
    if (const auto found = Find(voice); found != _voices.end()) {
        found->second.paused = false;
    }
}

void SilentAudioBackend::MixVoice(VoiceId voice, const VoiceMix& mix) {
    if (const auto found = Find(voice); found != _voices.end()) {
        found->second.mix = mix;
    }
}

}  // namespace platform
