#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
}

void ParticleSystem::Stop() {
    if (!_playing) {
        return;
    }
    _playing = false;
    _time = 0;
    NotifyStopped();
}

int ParticleSystem::AddStopListener(StopListener listener) {
    const int id = _nextListenerId++;
    _stopListeners.push_back({id, std::move(listener)});
    return id;
}

void ParticleSystem::RemoveStopListener(int id) {
    // Cleared in place rather than erased: a stop may be walking the list.
    for (Listener& listener : _stopListeners) {
        if (listener.id == id) {
            listener.callback = nullptr;
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // A switched-off effect ends without a stop report, as an emitter that
    // simply vanished would; what switched it off already knows.
    _playing = false;
    _time = 0;
}

void ParticleSystem::Update() {
    if (!_playing) {
        return;
    }
    _time += Time::DeltaTime();
    if (_time < duration) {
        return;
    }
    if (looping) {
        _time = duration > 0 ? std::fmod(_time, duration) : 0;
        return;
    }
    Stop();
}

void ParticleSystem::NotifyStopped() {
    // A listener may play and stop again: the nested stop walks the same list,
    // so removed listeners are erased only once the outermost stop is done,
    // and the indices of every walk stay put.
    ++_notifyDepth;
    const std::size_t count = _stopListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (StopListener callback = _stopListeners[i].callback) {
            callback(*this);
        }
    }
    if (--_notifyDepth == 0) {
        std::erase_if(_stopListeners, [](const Listener& listener) { return !listener.callback; });
    }
}

}  // namespace platform
