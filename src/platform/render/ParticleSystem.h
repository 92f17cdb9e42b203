#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace platform {

// An effect emitter. It plays for `duration` seconds of scaled game time and
// then, unless it loops, stops by itself and tells its stop listeners; the
// window frontend draws its particles while it plays. Starts on enable when
// `playOnAwake` is set.
class ParticleSystem : public Component {
public:
    using StopListener = std::function<void(ParticleSystem&)>;

    static void Describe(TypeSchema<ParticleSystem>& schema) {
        schema.Field("duration", &ParticleSystem::duration)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake);
    }

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;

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
};

}  // namespace platform
