/*
 * Holds a source's settings and playback state, and changes them without touching a device. Play,
 * seeks and loop changes raise _startCount; the AudioSystem compares that count with the one its
 * voice was started with and restarts the voice when they differ. Pause and UnPause leave the
 * count alone, so the same voice is held and resumed. The system calls Advance to move the time
 * on.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/EnabledInstances.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Clamps to [0, 1]: 1.5 becomes 1 and -0.2 becomes 0. NaN fails the comparison and becomes 0 as
// well.
float Unit(float value) {
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _volume(other._volume),
      _minDistance(other._minDistance),
      _maxDistance(other._maxDistance),
      _loop(other._loop),
      _mute(other._mute),
      _spatialBlend(other._spatialBlend) {}

AudioSource::~AudioSource() {
    EnabledInstances<AudioSource>::Remove(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Rewinds too, since the old position may lie beyond the new clip's end.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = Unit(volume);
}

void AudioSource::SetMinDistance(float distance) {
    _minDistance = distance >= 0.0f ? distance : 0.0f;
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = distance >= 0.0f ? distance : 0.0f;
}

void AudioSource::SetLoop(bool loop) {
    if (_loop == loop) {
        return;
    }
    _loop = loop;
    // A device voice is started looping or not; a running one is restarted
    // where it is so the device follows.
    if (_state != State::Stopped) {
        ++_startCount;
    }
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = Unit(blend);
}

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw AudioError(DebugName() + ": SetTime(" + std::to_string(seconds) +
                         ") needs a finite time of 0 seconds or more");
    }
    _time = _clip != nullptr ? std::min(seconds, _clip->Length()) : 0.0;
    // A stopped source has no voice to move; the new time is the offset the next Play starts from.
    if (_state != State::Stopped) {
        ++_startCount;
    }
}

void AudioSource::Play() {
    if (_clip == nullptr) {
        LogWarning("{}: Play() without a clip plays nothing", DebugName());
        return;
    }
    if (!IsActiveAndEnabled()) {
        LogWarning("{}: Play() on a disabled or inactive source plays nothing", DebugName());
        return;
    }
    // A stopped source keeps its time, so a position set by SetTime beforehand is honoured.
    if (_state != State::Stopped) {
        _time = 0;
    }
    Begin();
}

void AudioSource::Begin() {
    _state = State::Playing;
    // Counted even when already playing: Stop and Play within one frame would otherwise look like
    // uninterrupted playback to the system.
    ++_startCount;
}

void AudioSource::Stop() {
    _state = State::Stopped;
    _time = 0;
}

void AudioSource::Pause() {
    if (_state == State::Playing) {
        _state = State::Paused;
    }
}

void AudioSource::UnPause() {
    if (_state == State::Paused) {
        _state = State::Playing;
    }
}

void AudioSource::OnEnable() {
    EnabledInstances<AudioSource>::Add(*this);
}

void AudioSource::OnDisable() {
    EnabledInstances<AudioSource>::Remove(*this);
    Stop();
}

AudioSource::Progress AudioSource::Advance(double seconds) {
    const double length = _clip != nullptr ? _clip->Length() : 0.0;
    _time += seconds;
    if (_time < length) {
        return Progress::Continues;
    }
    // With length 2, time 1.9 and a step of 0.25, 2.15 wraps to 0.15; fmod also copes with steps
    // longer than the clip. An empty clip must end instead, as fmod by zero gives NaN.
    if (_loop && length > 0) {
        _time = std::fmod(_time, length);
        return Progress::Looped;
    }
    Stop();
    return Progress::Ended;
}

}  // namespace platform
