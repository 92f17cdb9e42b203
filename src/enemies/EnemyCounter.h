#pragma once

#include "platform/content/ContentChecks.h"
#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "weapons/ExplosiveObject.h"

#include <string_view>
#include <vector>

namespace Implementations::EnemyControllers {

class EnemyBody;

// One fight group: the living enemies of one fight. Each enemy joins when it
// is set up and leaves when it dies; the route waits until `bodies` is empty.
// Starting the group points the camera at it and wakes its enemies, vehicles
// and barrels; the last death runs the authored events and stops the rest.
class EnemyCounter final : public platform::Component {
public:
    static constexpr std::string_view CameraBehavior = "fight";

    static void Describe(platform::TypeSchema<EnemyCounter>& schema);

    EnemyCounter() = default;
    ~EnemyCounter() override;

    // A look target needs the camera rig that turns toward it.
    void CheckContent(platform::ContentChecks& checks) const;

    // Appends, duplicates included.
    void AddFromList(EnemyBody& body);
    // A member's death: counts it toward the first three milestone events
    // (the count moves before each event runs), and the last member's death
    // runs `_allDead` and then stops the group. A body that is not a member
    // changes nothing, so the group is never cleared twice.
    void RemoveFromList(EnemyBody& body);
    // Points the camera at `_targetLook` and enters its fight mode (unless it
    // is in its tutorial mode), then wakes members, vehicles and barrels in
    // that order. Members are woken from a copy of the list, as waking one may
    // change it.
    void EnemiesStartAttack();
    // Stops members, vehicles and barrels, in that order, each from a copy.
    void EnemiesStopAttack();

    // The living members, in the order they joined.
    std::vector<platform::Handle<EnemyBody>> bodies;
    bool Empty() const;
    int DeadEnemyCount() const { return _deadEnemyCount; }

private:
    std::vector<platform::Handle<EnemyBody>> _cars;
    std::vector<platform::Handle<Weapon::ExplosiveObject>> _explosiveObj;
    platform::AuthoredEvent _allDead;
    platform::AuthoredEvent _oneDead;
    platform::AuthoredEvent _twoDead;
    platform::AuthoredEvent _threeDead;
    platform::Handle<platform::Component> _mainCamera;
    platform::Handle<platform::Transform> _targetLook;
    int _deadEnemyCount = 0;
};

}  // namespace Implementations::EnemyControllers
