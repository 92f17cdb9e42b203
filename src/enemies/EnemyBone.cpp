#include "enemies/EnemyBone.h"

#include "enemies/EnemyBody.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Waits.h"

namespace Implementations::EnemyControllers {

namespace {

constexpr int PushDelayFrames = 3;

}  // namespace

void EnemyBone::Construct(platform::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

platform::Component* EnemyBone::Body() const {
    return body.get();
}

bool EnemyBone::BodyIsDead() const {
    const EnemyBody* soldier = body.get();
    return soldier == nullptr || soldier->dead;
}

void EnemyBone::Start() {
    _rigidbody = GetGameObject().GetComponent<platform::Rigidbody>();
}

void EnemyBone::GetDamage(int damage, platform::Vector3 direction, float multiply) {
    EnemyBody* soldier = body.get();
    if (soldier == nullptr) {
        return;
    }
    const platform::Vector3 force = direction * multiply * _forceDirection;
    soldier->GetDamage(_head ? damage * 2 : damage, Data::GetDamageData{}, _head, *this, force);
}

platform::Task EnemyBone::AddDirectionForce(platform::Vector3 force) {
    for (int frame = 0; frame < PushDelayFrames; ++frame) {
        co_await platform::NextFrame();
    }
    if (platform::Rigidbody* rigidbody = _rigidbody.get()) {
        rigidbody->AddForce(force);
    }
}

void EnemyBone::OnCollisionEnter(platform::Collision& collision) {
    ContactWith(collision.GetGameObject());
}

void EnemyBone::OnTriggerEnter(platform::Collider& other) {
    ContactWith(other.GetGameObject());
}

void EnemyBone::ContactWith(const platform::GameObject& other) {
    if (!other.CompareTag(DestroyObjectTag) || !_damageProps) {
        return;
    }
    const EnemyBody* soldier = body.get();
    if (soldier == nullptr || soldier->dead) {
        return;
    }
    if (_signalBus != nullptr) {
        _signalBus->Fire(
            Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::obstructionKill});
    }
    // Crushed, never shot: the kill must not count as a head shot.
    _head = false;
    GetDamage(CrushDamage, GetTransform().Position() - other.GetTransform().Position(),
              CrushMultiply);
}

}  // namespace Implementations::EnemyControllers
