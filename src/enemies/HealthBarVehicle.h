#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"

namespace Implementations::EnemyControllers {

// The health bar over an enemy vehicle: a slider in the world that always
// turns its forward axis toward the main camera.
class HealthBarVehicle final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<HealthBarVehicle>& schema) {
        schema.Field("hpSlider", &HealthBarVehicle::hpSlider);
    }

    // Shows a full bar of `health`.
    void SetHealth(float health);
    // Lowers the bar by `damage`; the slider keeps it within its range.
    void UpdateHP(float damage);

    void Start() override;
    void LateUpdate() override;

    platform::Handle<platform::Slider> hpSlider;

private:
    platform::Handle<platform::Transform> _mainCamera;
};

}  // namespace Implementations::EnemyControllers
