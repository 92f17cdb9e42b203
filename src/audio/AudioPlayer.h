#pragma once

#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <string>

namespace Implementations::Audio {

class AudioManager;

// The sound trigger designers place on objects and templates: one sound key
// with its flags. Game code calls Play and Stop; authored events may also call
// Pause and Resume. Every call acts on the key, so Stop on one trigger also
// stops plays of the key that other triggers started. Until it is injected
// the trigger stays silent.
class AudioPlayer final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<AudioPlayer>& schema);

    void Construct(AudioManager& audioManager);

    // Plays the key at this object's position. At the natural end of the
    // play, a repeatable trigger invokes its authored callback (which may
    // play again); any other clears IsPlayed. A refused or stopped play runs
    // neither.
    void Play();
    void Stop();
    void Pause();
    void Resume();

    // Set when a play is asked for; it never prevents one.
    bool IsPlayed() const { return _isPlayed; }
    const std::string& Key() const { return _key; }

    // _autoPlay plays on every enable, _onDisableStop stops on every disable.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _key;
    bool _autoPlay = false;
    bool _onDisableStop = false;
    bool _isRepeatable = false;
    platform::AuthoredEvent _callback;
    bool _isPlayed = false;
    AudioManager* _audioManager = nullptr;
};

}  // namespace Implementations::Audio
