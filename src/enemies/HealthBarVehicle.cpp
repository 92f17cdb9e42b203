/*
 * Drives a slider from health numbers passed in and turns the bar to the main camera found once in
 * Start.
 */
#include "enemies/HealthBarVehicle.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Implementations::EnemyControllers {

void HealthBarVehicle::SetHealth(float health) {
    if (platform::Slider* slider = hpSlider.get()) {
        // The maximum goes first: the slider keeps its value within range, so a health of 50 set
        // under an old maximum of 1 would be cut to 1.
        slider->SetMaxValue(health);
        slider->SetValue(health);
    }
}

void HealthBarVehicle::UpdateHP(float damage) {
    if (platform::Slider* slider = hpSlider.get()) {
        slider->SetValue(slider->Value() - damage);
    }
}

void HealthBarVehicle::Start() {
    if (platform::Component* camera = platform::Camera::Main()) {
        _mainCamera = camera->GetTransform();
    }
}

void HealthBarVehicle::LateUpdate() {
    // Forward at the camera: the bar's face is authored on its back side.
    if (const platform::Transform* camera = _mainCamera.get()) {
        GetTransform().LookAt(camera->Position());
    }
}

}  // namespace Implementations::EnemyControllers
