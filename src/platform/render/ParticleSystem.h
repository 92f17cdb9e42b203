#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <vector>

namespace platform {

// One particle as the window draws it: a camera-facing square.
struct Particle {
    Vector3 position;
    float size;
    Color color;
};

// An effect emitter. It plays for `duration` seconds of scaled game time and
// then, unless it loops, stops by itself and tells its stop listeners; the
// window frontend draws its particles while it plays. Starts on enable when
// `playOnAwake` is set. Particles leave the object's position at
// `emissionRate` per second in a cone of `spread` degrees around its forward
// axis, at `startSpeed`, falling with `gravity`, shrinking and fading over
// `startLifetime` seconds. Where each one goes is worked out from its number,
// so nothing is stored per particle.
class ParticleSystem : public Component {
public:
    using StopListener = std::function<void(ParticleSystem&)>;

    static void Describe(TypeSchema<ParticleSystem>& schema) {
        schema.Field("duration", &ParticleSystem::duration)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("spread", &ParticleSystem::spread)
            .Field("gravity", &ParticleSystem::gravity)
            .Field("maxParticles", &ParticleSystem::maxParticles);
    }

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    Color startColor{1.0f, 0.8f, 0.4f, 1.0f};
    float startSize = 0.25f;
    float startSpeed = 2.0f;
    float startLifetime = 0.6f;
    float emissionRate = 40.0f;
    float spread = 25.0f;
    float gravity = 0.0f;
    int maxParticles = 200;

    void Play();
    // Stops emitting at once; the stop listeners are told when it was playing.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds played in the current pass.
    float Time() const { return _time; }

    // Listeners run in the order they were added, once per stop. A listener
    // may remove itself (or others) while being told; removed ones are skipped.
    // One that plays and stops again tells the list in full, then the outer
    // stop goes on where it was.
    int AddStopListener(StopListener listener);
    void RemoveStopListener(int id);

    // Fills `out` with the live particles (at most `capacity`, newest kept
    // last) and returns how many; none while stopped.
    std::size_t LiveParticles(Particle* out, std::size_t capacity) const;

    // Every enabled effect, in the order they were enabled.
    static const std::vector<ParticleSystem*>& AllEnabled();

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;
    ~ParticleSystem() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void NotifyStopped();

    struct Listener {
        int id;
        StopListener callback;
    };
    std::vector<Listener> _stopListeners;
    int _nextListenerId = 1;
    int _notifyDepth = 0;  // stops being told, nested when a listener stops again
    bool _playing = false;
    float _time = 0;
    float _elapsed = 0;  // since Play, across loops
};

}  // namespace platform
