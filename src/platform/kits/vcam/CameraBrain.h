#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/kits/vcam/CameraPose.h"
#include "platform/kits/vcam/VirtualCamera.h"

#include <cstdint>

namespace platform {

class World;

// Drives the camera it sits on (its transform, and the field of view of a
// Camera on the same object) from the virtual cameras: after every LateUpdate
// of a frame it takes the best shown virtual camera (VirtualCamera::Best)
// and, when that is a new one, blends from the picture it showed so far to
// the new camera's live framing over the default blend time (seconds, eased
// in and out). The blend time is read when a blend begins, so a time written
// during a blend counts from the next one. The first camera it ever shows is
// cut to, and while no camera is shown it leaves its camera where it is.
class CameraBrain final : public Component {
public:
    static void Describe(TypeSchema<CameraBrain>& schema) {
        schema.Field("_defaultBlend", &CameraBrain::_defaultBlend);
    }

    CameraBrain() = default;
    CameraBrain(const CameraBrain& other);

    float DefaultBlend() const { return _defaultBlend; }
    // A negative or NaN time counts as 0 (a cut).
    void SetDefaultBlend(float seconds);

    // The virtual camera shown (or blended to); null when none.
    VirtualCamera* ActiveCamera() const { return _active.get(); }
    bool IsBlending() const { return _blending; }
    // The picture it last gave its camera.
    const CameraPose& Output() const { return _output; }

    // Brings the camera up to date for this frame; later calls in the same
    // frame do nothing. The frame loop calls it after LateUpdate; a system
    // that must run after the brain (the shaker) may call it first.
    void UpdateThisFrame();

    void OnEnable() override;
    void OnDisable() override;

    // The ease of a blend at fraction t of its time: 0 at 0, 1 at 1, slow at both ends.
    static float EaseInOut(float t);

private:
    class System final : public WorldSystem {
    public:
        explicit System(CameraBrain& brain) : _brain(brain) {}
        void AfterLateUpdate() override { _brain.UpdateThisFrame(); }

    private:
        CameraBrain& _brain;
    };

    void Write(const CameraPose& pose);

    float _defaultBlend = 1.0f;
    System _system{*this};
    World* _world = nullptr;
    Handle<VirtualCamera> _active;
    CameraPose _from;
    CameraPose _output;
    float _blendTime = 0.0f;
    float _blendElapsed = 0.0f;
    bool _blending = false;
    bool _hasOutput = false;
    std::uint64_t _updatedFrame = 0;
};

}  // namespace platform
