#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class AudioSource;
class World;

// Plays a world's sources through one backend. Once a frame, after
// LateUpdate, it moves every playing source on by the frame's real delta
// (unscaled and not clamped): sound runs in real time whatever the time scale,
// so music goes on while the game is paused at time scale 0. It ends
// non-looping sources at their clip's end, wraps looping ones, and sets each
// voice's gain and pan from the first enabled AudioListener (without one, the
// ears sit at the origin facing +z). A source started during a frame starts
// its voice at that frame's end and moves on from the next frame.
//
// It calls no game code: sources and listeners are only read and advanced.
class AudioSystem final : public WorldSystem {
public:
    // Adds itself to `world`; it must go before the world does.
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    // Stops every voice and leaves the world.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void AfterLateUpdate() override;

    AudioBackend& Backend() const { return *_backend; }

private:
    struct Ears {
        Vector3 position{0, 0, 0};
        Vector3 right{1, 0, 0};
    };
    struct Voice {
        AudioBackend::VoiceId id = 0;
        std::uint32_t startCount = 0;
        bool paused = false;
        bool seen = false;
    };

    Ears FindEars() const;
    void Update(AudioSource& source, const Ears& ears, double seconds);
    Voice& Start(AudioSource& source, std::uint64_t key);
    void Mix(const AudioSource& source, const Voice& voice, const Ears& ears);
    void StopUnseenVoices();

    World& _world;
    std::unique_ptr<AudioBackend> _backend;
    // By source id. A flat list: it keeps its room when voices end, so a
    // steady game never allocates here.
    std::vector<std::pair<std::uint64_t, Voice>> _voices;
};

}  // namespace platform
