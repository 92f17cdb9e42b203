#pragma once

#include "platform/content/ContentChecks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/VirtualCamera.h"
#include "platform/math/MathTypes.h"

#include <string_view>

// Small pieces every camera mode shares: showing its virtual camera, a log
// line that is written once per mode, and the turn toward a look point.
namespace Implementations::CameraControllers {

inline void ShowVirtualCamera(const platform::Handle<platform::VirtualCamera>& camera, bool shown) {
    if (platform::VirtualCamera* vcam = camera.get()) {
        vcam->GetGameObject().SetActive(shown);
    }
}

// A problem a mode reports once, however many frames it lasts.
class LogOnce {
public:
    template <typename... Args>
    void Warn(fmt::format_string<Args...> format, Args&&... args) {
        if (!_logged) {
            _logged = true;
            platform::LogWarning(format, std::forward<Args>(args)...);
        }
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        if (!_logged) {
            _logged = true;
            platform::LogError(format, std::forward<Args>(args)...);
        }
    }

private:
    bool _logged = false;
};

// The rotation that looks from `from` toward `to` (world up). A look point on
// the turret itself gives no direction: the current rotation is kept, which
// counts as aligned.
platform::Quaternion LookRotationOrKeep(const platform::Vector3& from, const platform::Vector3& to,
                                        const platform::Quaternion& current);

// Reports a mode's missing virtual camera or turret to the content check.
void CheckModeParts(platform::ContentChecks& checks, const platform::Handle<platform::VirtualCamera>& camera,
                    const platform::Handle<platform::Transform>* tower);

}  // namespace Implementations::CameraControllers
