#include "enemies/EnemyCounter.h"

#include "enemies/EnemyBody.h"
#include "enemies/FightCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Implementations::EnemyControllers {

void EnemyCounter::Describe(platform::TypeSchema<EnemyCounter>& schema) {
    schema.Field("_cars", &EnemyCounter::_cars)
        .Field("_explosiveObj", &EnemyCounter::_explosiveObj)
        .Field("_allDead", &EnemyCounter::_allDead)
        .Field("_oneDead", &EnemyCounter::_oneDead)
        .Field("_twoDead", &EnemyCounter::_twoDead)
        .Field("_threeDead", &EnemyCounter::_threeDead)
        .Field("_mainCamera", &EnemyCounter::_mainCamera)
        .Field("_targetLook", &EnemyCounter::_targetLook)
        .Method("EnemiesStartAttack", &EnemyCounter::EnemiesStartAttack)
        .Method("EnemiesStopAttack", &EnemyCounter::EnemiesStopAttack);
}

EnemyCounter::~EnemyCounter() = default;

bool EnemyCounter::Empty() const {
    return bodies.empty();
}

void EnemyCounter::AddFromList(EnemyBody& body) {
    bodies.emplace_back(body);
}

void EnemyCounter::RemoveFromList(EnemyBody& body) {
    const platform::Handle<EnemyBody> handle(body);
    const auto found = std::find(bodies.begin(), bodies.end(), handle);
    if (found == bodies.end()) {
        return;
    }
    bodies.erase(found);
    if (_deadEnemyCount == 0) {
        _deadEnemyCount = 1;
        _oneDead.Invoke();
    } else if (_deadEnemyCount == 1) {
        _deadEnemyCount = 2;
        _twoDead.Invoke();
    } else if (_deadEnemyCount == 2) {
        _deadEnemyCount = 3;
        _threeDead.Invoke();
    }
    if (bodies.empty()) {
        _allDead.Invoke();
        EnemiesStopAttack();
    }
}

void EnemyCounter::EnemiesStartAttack() {
    if (_targetLook.alive()) {
        FightCamera* camera = FightCamera::From(_mainCamera);
        if (camera == nullptr) {
            platform::LogError("Fight group {} has a look target but no camera rig to turn",
                               GetGameObject().Name());
        } else {
            camera->SetTargetLook(_targetLook);
            if (!camera->InTutorialMode()) {
                camera->SetBehavior(CameraBehavior);
            }
        }
    }
    for (const auto& member : std::vector(bodies)) {
        if (EnemyBody* body = member.get()) {
            body->StartMove();
        }
    }
    for (const auto& car : std::vector(_cars)) {
        if (EnemyBody* body = car.get()) {
            body->StartMove();
        }
    }
    for (const auto& barrel : std::vector(_explosiveObj)) {
        if (Weapon::ExplosiveObject* target = barrel.get()) {
            target->CanShoot(true);
        }
    }
}

void EnemyCounter::EnemiesStopAttack() {
    for (const auto& member : std::vector(bodies)) {
        if (EnemyBody* body = member.get()) {
            body->StopAttack();
        }
    }
    for (const auto& car : std::vector(_cars)) {
        if (EnemyBody* body = car.get()) {
            body->StopAttack();
        }
    }
    for (const auto& barrel : std::vector(_explosiveObj)) {
        if (Weapon::ExplosiveObject* target = barrel.get()) {
            target->CanShoot(false);
        }
    }
}

void EnemyCounter::CheckContent(platform::ContentChecks& checks) const {
    if (_targetLook.alive() && FightCamera::From(_mainCamera) == nullptr) {
        checks.Problem("_mainCamera", "must be the camera rig when a look target is set");
    }
}

}  // namespace Implementations::EnemyControllers
