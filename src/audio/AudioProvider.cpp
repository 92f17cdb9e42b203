/*
 * Drives one AudioSource through a play at a time and reports how that play ended. Play sets the
 * source up and starts the RunPlay flow, which waits while PlayRuns holds, then runs the callbacks
 * and raises the release event. Stop and RunFade call none of these: they silence the source and
 * clear _isPlayed, and the waiting flow notices. Both flows keep the number their play was given,
 * so one left over from an earlier play can tell that _play has moved on.
 */
#include "audio/AudioProvider.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tasks/Waits.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Implementations::Audio {

namespace {

// A caller's callback must not leave the source out of its pool, so what it
// throws is reported here and the play's end goes on.
template <class Callback, class... Arguments>
void RunGuarded(const Callback& action, const AudioProvider& source, const char* which, Arguments&... arguments) {
    // Callbacks are optional, and calling an empty std::function would throw.
    if (!action) {
        return;
    }
    try {
        action(arguments...);
    } catch (const std::exception& error) {
        platform::LogError("{}: the {} of a sound play failed: {}", source.DebugName(), which, error.what());
    }
}

}  // namespace

AudioProvider::AudioProvider(const AudioProvider& other)
    : platform::Component(other), Services::Assets::IAssetInstance(other), _audioSource(other._audioSource) {}

AudioProvider::~AudioProvider() = default;

void AudioProvider::Play(std::shared_ptr<platform::AudioClip> audioClip, float volume, float minDistance,
                         float maxDistance, bool loop, float playTime, Action callback,
                         PlayedAction playedCallback) {
    // A natural end leaves _isPlayed set, so a reused source passes through here too, not just one
    // that is still sounding.
    if (_isPlayed) {
        StopNow();
    }
    // With play 1 running, this makes _play 2: the first flow finds 1 != 2, runs its clean-up and
    // leaves without releasing the source.
    const std::uint32_t play = ++_play;
    _isPaused = false;
    _isFading = false;
    if (platform::AudioSource* source = _audioSource.get()) {
        source->SetClip(std::move(audioClip));
        source->SetVolume(volume);
        source->SetMinDistance(minDistance);
        source->SetMaxDistance(maxDistance);
        source->SetLoop(loop);
        source->SetTime(std::max(playTime, 0.0f));
        source->Play();
        _isPlayed = true;
    } else {
        platform::LogError("{}: no _audioSource to play through; author the sound source of its template",
                           DebugName());
    }
    // Started even without a source: _isPlayed is false then, so the flow skips the callback but
    // still runs the clean-up and the release.
    RunPlay(play, std::move(callback), std::move(playedCallback)).Forget();
}

platform::Task AudioProvider::RunPlay(std::uint32_t play, Action callback, PlayedAction playedCallback) {
    co_await platform::WaitWhile([this, play] { return PlayRuns(play); });
    if (play != _play) {
        // A newer play took the source over: this one was stopped, and the
        // source is not free to go back.
        RunGuarded(playedCallback, *this, "clean-up", *this);
        co_return;
    }
    // StopNow clears the flag and a natural end does not, so a set flag here means the sound ran
    // out by itself.
    if (_isPlayed) {
        RunGuarded(callback, *this, "callback");
    }
    RunGuarded(playedCallback, *this, "clean-up", *this);
    _onReleased.Raise(*this);
}

// A paused source does not count as playing, so _isPaused keeps the wait going. Requiring
// _isPlayed beside it lets Stop end a paused play, since StopNow leaves _isPaused set.
bool AudioProvider::PlayRuns(std::uint32_t play) const {
    return play == _play && (IsPlaying() || (_isPlayed && _isPaused));
}

void AudioProvider::Stop(bool fade, float fadeTime) {
    if (!_isPlayed) {
        return;
    }
    if (!fade) {
        StopNow();
        return;
    }
    if (!_isFading) {
        RunFade(_play, fadeTime).Forget();
    }
}

void AudioProvider::StopNow() {
    if (platform::AudioSource* source = _audioSource.get()) {
        source->Stop();
    }
    _isPlayed = false;
    _isFading = false;
}

platform::Task AudioProvider::RunFade(std::uint32_t play, float fadeTime) {
    _isFading = true;
    platform::AudioSource* source = _audioSource.get();
    const float startVolume = source != nullptr ? source->Volume() : 0.0f;
    // The factor is the elapsed time itself, not its share of fadeTime: the
    // volume is gone after one second whatever the fade's length.
    float elapsed = 0;
    // From volume 0.8, 0.25 s in gives 0.8 * 0.75 = 0.6. With a fadeTime of 3 the source runs
    // silent from 1 s to 3 s; with 0.5 it is cut at about half volume; with 0 the loop is skipped
    // and the stop is immediate.
    while (elapsed < fadeTime) {
        // Fetched again on each pass, because the source may have gone while the flow waited for
        // the frame.
        source = _audioSource.get();
        if (play != _play || !_isFading || source == nullptr) {
            co_return;  // the play ended or was cut meanwhile
        }
        source->SetVolume(startVolume * (1.0f - std::min(elapsed, 1.0f)));
        elapsed += platform::Time::DeltaTime();
        co_await platform::NextFrame();
    }
    // The last wait may have let a new play or a stop in; without this check an old fade would cut
    // the new sound.
    if (play == _play && _isFading) {
        StopNow();
    }
}

void AudioProvider::Pause() {
    if (_isPaused) {
        return;
    }
    if (platform::AudioSource* source = _audioSource.get()) {
        source->Pause();
    }
    _isPaused = true;
}

void AudioProvider::Resume() {
    if (!_isPaused) {
        return;
    }
    if (platform::AudioSource* source = _audioSource.get()) {
        source->UnPause();
    }
    _isPaused = false;
}

void AudioProvider::Mute(bool value) {
    if (platform::AudioSource* source = _audioSource.get()) {
        source->SetMute(value);
    }
}

bool AudioProvider::IsPlaying() const {
    const platform::AudioSource* source = _audioSource.get();
    return source != nullptr && source->IsPlaying();
}

void AudioProvider::Release() {
    _onReleased.Raise(*this);
}

}  // namespace Implementations::Audio
