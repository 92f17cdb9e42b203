/*
 * Looks a key up without inserting it; the pointer returned addresses the table's own record.
 */
#include "audio/AudioConfig.h"

namespace Implementations::Audio {

AudioData* AudioConfig::GetAudioData(const std::string& key) {
    const auto found = _audioDatas.find(key);
    return found != _audioDatas.end() ? &found->second : nullptr;
}

}  // namespace Implementations::Audio
