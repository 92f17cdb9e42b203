/*
 * Runs an effect's clock and works out its particles from it, storing none. Play resets the
 * clocks, Update advances them and loops or ends the effect, and LiveParticles rebuilds particles
 * from their number, age and a hash, so a particle keeps its course from frame to frame. Stop
 * reports to listeners through NotifyStopped, while OnDisable ends silently. Enabled effects sit
 * in one shared list that OnEnable, OnDisable and the destructor keep current.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    _elapsed = 0;
}

void ParticleSystem::Stop() {
    if (!_playing) {
        return;
    }
    // Cleared before the listeners run, so one of them may call Play and have it last.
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

namespace {

std::vector<ParticleSystem*>& EnabledEffects() {
    static std::vector<ParticleSystem*> effects;
    return effects;
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return EnabledEffects(); }

// Without this the shared list could keep a pointer to a destroyed effect.
ParticleSystem::~ParticleSystem() { std::erase(EnabledEffects(), this); }

void ParticleSystem::OnEnable() {
    if (std::find(EnabledEffects().begin(), EnabledEffects().end(), this) == EnabledEffects().end()) {
        EnabledEffects().push_back(this);
    }
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    std::erase(EnabledEffects(), this);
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
    _elapsed += Time::DeltaTime();
    if (_time < duration) {
        return;
    }
    if (looping) {
        // Only _time wraps (2.1 with duration 2 becomes 0.1). _elapsed runs on, so particles from
        // the last round live out their time.
        _time = duration > 0 ? std::fmod(_time, duration) : 0;
        return;
    }
    Stop();
}

namespace {

// A well-mixed number in [0, 1) for particle `index` and `salt`.
float Hash01(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t x = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and does not round
    // up to 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

std::size_t ParticleSystem::LiveParticles(Particle* out, std::size_t capacity) const {
    if (!_playing || !HasGameObject() || !(emissionRate > 0.0f) || !(startLifetime > 0.0f)) {
        return 0;
    }
    const std::size_t limit = std::min(capacity, static_cast<std::size_t>(std::max(maxParticles, 0)));
    const double newest = std::floor(static_cast<double>(_elapsed) * emissionRate);
    const double oldest =
        std::max(0.0, std::ceil((static_cast<double>(_elapsed) - startLifetime) * emissionRate));
    // At rate 10, lifetime 1 and 2.55 seconds, newest is 25 and oldest 16; a limit of 4 starts at
    // 22, dropping the oldest. A limit of 0 starts past newest.
    const double first = std::max(oldest, newest - static_cast<double>(limit) + 1.0);
    const Transform& transform = GetTransform();
    const Vector3 origin = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const auto salt = static_cast<std::uint32_t>(Id().index);
    std::size_t count = 0;
    for (double k = first; k <= newest && count < limit; k += 1.0) {
        const auto index = static_cast<std::uint32_t>(k);
        const float age = _elapsed - static_cast<float>(k / emissionRate);
        const float life = age / startLifetime;
        if (life < 0.0f || life > 1.0f) {
            continue;
        }
        const float turn = Hash01(index, salt) * 360.0f;
        // The square root spreads directions about evenly over the cone's cross-section; a plain
        // random tilt would crowd the axis.
        const float tilt = std::sqrt(Hash01(index, salt + 1)) * spread;
        const Vector3 direction = rotation * (Euler(0.0f, 0.0f, turn) * (Euler(-tilt, 0.0f, 0.0f) * Vector3(0, 0, 1)));
        const float speed = startSpeed * (0.6f + 0.4f * Hash01(index, salt + 2));
        Particle& particle = out[count++];
        // Measured from the object's present position and rotation, so live particles move along
        // with it. Gravity acts along world y whatever the rotation.
        particle.position = origin + direction * (speed * age) + Vector3(0.0f, -0.5f * gravity * age * age, 0.0f);
        particle.size = startSize * (1.0f - 0.6f * life);
        particle.color = startColor;
        particle.color.a *= 1.0f - life;
    }
    return count;
}

void ParticleSystem::NotifyStopped() {
    // A listener may play and stop again: the nested stop walks the same list,
    // so removed listeners are erased only once the outermost stop is done,
    // and the indices of every walk stay put.
    ++_notifyDepth;
    const std::size_t count = _stopListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since a listener may clear its own entry or add another and make the list
        // reallocate during the call.
        if (StopListener callback = _stopListeners[i].callback) {
            callback(*this);
        }
    }
    if (--_notifyDepth == 0) {
        std::erase_if(_stopListeners, [](const Listener& listener) { return !listener.callback; });
    }
}

}  // namespace platform
