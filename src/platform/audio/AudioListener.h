#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

namespace platform {

// The ears of the scene, on its object's transform: 3D sources roll off with
// their distance to it and pan along its right axis. The first enabled
// listener of a world is the one the AudioSystem hears with.
class AudioListener final : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}
    ~AudioListener() override;

    Vector3 Position() const;
    Vector3 Right() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
