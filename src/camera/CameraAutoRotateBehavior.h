#pragma once

#include "camera/CameraModeParts.h"
#include "camera/ICameraBehaviors.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/VirtualCamera.h"

#include <string>
#include <string_view>

namespace Implementations::CameraControllers {

// The turn toward a fight group: the turret turns about the vertical toward
// the rig's look target (its height ignored) at the remaining angle per
// second, never slower than 75 degrees per second, and hands over to
// `_setCameraBehavior` once within 2 degrees (at once when within 20 on
// entry). The pitch pivot is left alone. A hand-over key that names no mode,
// or a fight mode (which would hand straight back, for ever), is logged once
// and the aim goes to "rotate" instead; with no such mode either the fight
// mode stays current.
class CameraAutoRotateBehavior final : public ICameraBehaviors {
public:
    static constexpr std::string_view DefaultHandOver = "rotate";

    static void Describe(platform::TypeSchema<CameraAutoRotateBehavior>& schema) {
        schema.Field("_virtualCamera", &CameraAutoRotateBehavior::_virtualCamera)
            .Field("_setCameraBehavior", &CameraAutoRotateBehavior::_setCameraBehavior)
            .Field("_carTower", &CameraAutoRotateBehavior::_carTower);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    void Enter(CameraController& camera) override;
    void FrameTick() override;
    void Exit() override;
    std::unique_ptr<ICameraBehaviors> Clone() const override { return std::make_unique<CameraAutoRotateBehavior>(*this); }

    const std::string& HandOverKey() const { return _setCameraBehavior; }
    // Whether the fight can hand the aim to `mode`: any mode but a fight mode.
    static bool CanTakeOver(const ICameraBehaviors* mode);

private:
    // Recomputes the look point and rotation; false without a target or turret.
    bool Aim();
    // Switches the rig to the mode the aim goes to once on target.
    void HandOver();

    platform::Handle<platform::VirtualCamera> _virtualCamera;
    std::string _setCameraBehavior{DefaultHandOver};
    platform::Handle<platform::Transform> _carTower;
    CameraController* _camera = nullptr;
    platform::Vector3 _look{0.0f, 0.0f, 0.0f};
    platform::Quaternion _lookAt{1.0f, 0.0f, 0.0f, 0.0f};
    LogOnce _noTarget;
    LogOnce _badHandOver;
};

}  // namespace Implementations::CameraControllers
