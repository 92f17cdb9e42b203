#pragma once

#include "enemies/EnemyBody.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/math/MathTypes.h"
#include "platform/tasks/Task.h"

#include <string_view>

namespace platform {
class GameObject;
class SignalBus;
}  // namespace platform

namespace Implementations::EnemyControllers {

// One hit collider of a soldier's ragdoll. Hits on it go to its soldier
// (doubled on a head bone); the killing hit pushes the bone. Wreckage of a
// destroyed prop (tag "DestroyObject") crushes the soldier through it.
class EnemyBone final : public platform::Component {
public:
    static constexpr std::string_view DestroyObjectTag = "DestroyObject";
    static constexpr int CrushDamage = 1000;
    static constexpr float CrushMultiply = 3.0f;

    static void Describe(platform::TypeSchema<EnemyBone>& schema) {
        schema.Field("_forceDirection", &EnemyBone::_forceDirection)
            .Field("_damageProps", &EnemyBone::_damageProps)
            .Field("_head", &EnemyBone::_head)
            .Field("body", &EnemyBone::body);
    }

    void Construct(platform::SignalBus& signalBus);

    // The push is direction * multiply * _forceDirection (the direction is
    // not normalised); the damage is doubled on a head bone.
    void GetDamage(int damage, platform::Vector3 direction, float multiply);
    bool IsHeadBone() const { return _head; }
    platform::Component* Body() const;
    // A bone whose soldier is gone counts as a dead one's: nothing to hit.
    bool BodyIsDead() const;
    // Three frames from now, pushes the bone's rigid body. The wait ends with
    // the bone, or when its rigid body is gone.
    platform::Task AddDirectionForce(platform::Vector3 force);
    // A collider of `other` touched the bone; wreckage crushes the soldier.
    void ContactWith(const platform::GameObject& other);
    void OnCollisionEnter(platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

    void Start() override;

    bool _head = false;
    platform::Handle<EnemyBody> body;

    // For code that builds a soldier without content.
    void SetForceDirection(float force) { _forceDirection = force; }
    void SetDamageProps(bool damageProps) { _damageProps = damageProps; }

private:
    float _forceDirection = 0.0f;
    bool _damageProps = false;
    platform::Handle<platform::Rigidbody> _rigidbody;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::EnemyControllers
