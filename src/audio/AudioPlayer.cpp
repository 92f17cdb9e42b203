/*
 * Forwards play, stop, pause and resume from a scene component to the shared AudioManager by
 * authored key, without ever holding the source that sounds. Enabling and disabling the component
 * go through the same Play and Stop, so they do nothing until Construct has set the manager. The
 * only thing that comes back from a play is its completion, which reaches the component through a
 * handle.
 */
#include "audio/AudioPlayer.h"

#include "audio/AudioManager.h"

#include "platform/core/Handle.h"

namespace Implementations::Audio {

void AudioPlayer::Describe(platform::TypeSchema<AudioPlayer>& schema) {
    schema.Field("_key", &AudioPlayer::_key)
        .Field("_autoPlay", &AudioPlayer::_autoPlay)
        .Field("_onDisableStop", &AudioPlayer::_onDisableStop)
        .Field("_isRepeatable", &AudioPlayer::_isRepeatable)
        .Field("_callback", &AudioPlayer::_callback)
        .Method("Play", &AudioPlayer::Play)
        .Method("Stop", &AudioPlayer::Stop)
        .Method("Pause", &AudioPlayer::Pause)
        .Method("Resume", &AudioPlayer::Resume);
}

void AudioPlayer::Construct(AudioManager& audioManager) {
    _audioManager = &audioManager;
}

void AudioPlayer::Play() {
    if (_audioManager == nullptr) {
        return;
    }
    _isPlayed = true;
    // The play may end after this trigger is gone; the completion checks first.
    _audioManager->Play(_key, &GetTransform(), 0, [self = platform::Handle<AudioPlayer>(this)] {
        AudioPlayer* trigger = self.get();
        if (trigger == nullptr) {
            return;
        }
        // Nothing clears _isPlayed for a repeatable trigger, so it stays set from the first Play
        // on, whether or not the event starts another round.
        if (trigger->_isRepeatable) {
            trigger->_callback.Invoke();
        } else {
            trigger->_isPlayed = false;
        }
    });
}

void AudioPlayer::Stop() {
    if (_audioManager != nullptr) {
        _audioManager->Stop(_key);
    }
}

void AudioPlayer::Pause() {
    if (_audioManager != nullptr) {
        _audioManager->Pause(_key);
    }
}

void AudioPlayer::Resume() {
    if (_audioManager != nullptr) {
        _audioManager->Resume(_key);
    }
}

void AudioPlayer::OnEnable() {
    if (_autoPlay) {
        Play();
    }
}

void AudioPlayer::OnDisable() {
    if (_onDisableStop) {
        Stop();
    }
}

}  // namespace Implementations::Audio
