#pragma once

#include "audio/AudioData.h"
#include "audio/AudioProvider.h"

#include "assets/AddressableInstantiateContract.h"

#include "platform/content/TypeSchema.h"

#include <map>
#include <string>

namespace Implementations::Audio {

// The authored sound table: the one sound-source template every key plays
// through (so all keys share one pool of sources) and each key's AudioData.
// One instance lives for the whole run; the service keeps pointers into it.
class AudioConfig {
public:
    using ProviderContract = Implementations::Assets::AddressableInstantiateContract<AudioProvider>;

    static void Describe(platform::TypeSchema<AudioConfig>& schema) {
        schema.Field("_audioProviderContract", &AudioConfig::_audioProviderContract)
            .Field("_audioDatas", &AudioConfig::_audioDatas);
    }

    ProviderContract& AudioProviderContract() { return _audioProviderContract; }
    // The key's settings; null when the table has no such key.
    AudioData* GetAudioData(const std::string& key);
    // Every key's settings, by key.
    std::map<std::string, AudioData>& AudioDatas() { return _audioDatas; }

private:
    ProviderContract _audioProviderContract;
    std::map<std::string, AudioData> _audioDatas;
};

}  // namespace Implementations::Audio
