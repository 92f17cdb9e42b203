#pragma once

#include "assets/AddressableLoadContract.h"

#include "platform/audio/AudioClip.h"
#include "platform/content/TypeSchema.h"

namespace Implementations::Audio {

// How one sound key plays: its clip's load contract, the source settings each
// play gets, the overlap rule for a new play, whether the clip stays cached
// between plays, and how a stop fades. One record per key of AudioConfig.
class AudioData {
public:
    using ClipContract = Implementations::Assets::AddressableLoadContract<platform::AudioClip>;

    static void Describe(platform::TypeSchema<AudioData>& schema) {
        schema.Field("_audioClipContract", &AudioData::_audioClipContract)
            .Field("_volume", &AudioData::_volume)
            .Field("_minDistance", &AudioData::_minDistance)
            .Field("_maxDistance", &AudioData::_maxDistance)
            .Field("_loop", &AudioData::_loop)
            .Field("_loopTresholdTime", &AudioData::_loopTresholdTime)
            .Field("_reusable", &AudioData::_reusable)
            .Field("_fade", &AudioData::_fade)
            .Field("_fadeTime", &AudioData::_fadeTime);
    }

    // The service obtains and revokes through it, which writes its run-time state.
    ClipContract& AudioClipContract() { return _audioClipContract; }
    float Volume() const { return _volume; }
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    bool Loop() const { return _loop; }
    // Seconds; 0: a new play never waits for the key's running ones.
    float LoopTresholdTime() const { return _loopTresholdTime; }
    // False: the clip goes back to the asset service once no play of the key runs.
    bool Reusable() const { return _reusable; }
    bool Fade() const { return _fade; }
    // Seconds.
    float FadeTime() const { return _fadeTime; }

private:
    ClipContract _audioClipContract;
    float _volume = 0;
    float _minDistance = 0;
    float _maxDistance = 500;
    bool _loop = false;
    float _loopTresholdTime = 0;
    bool _reusable = true;
    bool _fade = false;
    float _fadeTime = 0;
};

}  // namespace Implementations::Audio
