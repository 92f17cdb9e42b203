#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/WorldSystem.h"
#include "platform/kits/shake/CameraShakeInstance.h"
#include "platform/math/MathTypes.h"

#include <cstddef>
#include <vector>

namespace platform {

class World;

// Shakes the camera it sits on: every shake adds smooth noise to the
// camera's position (along its own axes) and rotation, laid over the pose the
// camera has after the brain, each frame after every LateUpdate. Shakes add
// up; when the last one has faded the camera is left exactly at the pose it
// was given. One shaker serves the game, on the main camera.
class CameraShaker final : public Component {
public:
    static void Describe(TypeSchema<CameraShaker>& schema) {
        schema.Field("_positionInfluence", &CameraShaker::_positionInfluence)
            .Field("_rotationInfluence", &CameraShaker::_rotationInfluence);
    }

    CameraShaker();
    CameraShaker(const CameraShaker& other);

    // Starts one shake: strength `magnitude`, noise speed `roughness`, rising
    // over `fadeIn` seconds and falling to nothing over `fadeOut` seconds.
    // Past MaxShakes the oldest shake gives way.
    void ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
    std::size_t ActiveShakes() const { return _shakes.size(); }
    // The offsets laid over the camera this frame: position in its own axes,
    // rotation as Euler degrees.
    Vector3 PositionOffset() const { return _positionOffset; }
    Vector3 RotationOffset() const { return _rotationOffset; }

    // The enabled shaker on the main camera (or, without a main camera, the
    // first enabled one); null when there is none.
    static CameraShaker* Instance();
    // ShakeOnce on Instance(); without a shaker it logs an error and returns false.
    static bool Shake(float magnitude, float roughness, float fadeIn, float fadeOut);

    void OnEnable() override;
    void OnDisable() override;

    static constexpr std::size_t MaxShakes = 32;

private:
    class System final : public WorldSystem {
    public:
        explicit System(CameraShaker& shaker) : _shaker(shaker) {}
        void AfterLateUpdate() override { _shaker.Apply(); }

    private:
        CameraShaker& _shaker;
    };

    void Apply();

    Vector3 _positionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 _rotationInfluence{1.0f, 1.0f, 1.0f};
    System _system{*this};
    World* _world = nullptr;
    std::vector<CameraShakeInstance> _shakes;
    Vector3 _positionOffset{0.0f};
    Vector3 _rotationOffset{0.0f};
    // The pose the camera had before the offset and the pose written, so a
    // frame in which nobody else moved the camera starts from the same rest.
    Vector3 _restPosition{0.0f};
    Quaternion _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _writtenPosition{0.0f};
    Quaternion _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _offsetApplied = false;
};

}  // namespace platform
