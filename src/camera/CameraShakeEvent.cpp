/*
 * Hands the four shared values to the kit's shaker, which is looked up again on every call.
 */
#include "camera/CameraShakeEvent.h"

#include "platform/core/Log.h"
#include "platform/kits/shake/CameraShaker.h"

// Static, so a change applies to the later shakes of all callers.
float CameraShakeEvent::magnitude = 2.0f;
float CameraShakeEvent::roughness = 2.0f;
float CameraShakeEvent::fadeInTime = 0.1f;
float CameraShakeEvent::fadeOutTime = 1.0f;

void CameraShakeEvent::Shake() {
    platform::CameraShaker* shaker = platform::CameraShaker::Instance();
    if (shaker == nullptr) {
        // Lasts for the whole program run, not per level.
        static bool warned = false;
        if (!warned) {
            warned = true;
            platform::LogWarning("No camera shaker on the main camera: explosions do not shake the camera");
        }
        return;
    }
    shaker->ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime);
}
