#pragma once

#include "debug/Record.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

// A physics test rig: pushes a set of rigid bodies with a force and a torque
// in proportion to their offset from the rig, and puts them back where they
// were when the rig started. Only authored events call it (AddForceObject,
// ResetIt), from a test scene.
class Force final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<Force>& schema) {
        schema.Field("_addForceObjects", &Force::_addForceObjects)
            .Field("_force", &Force::_force)
            .Field("_torque", &Force::_torque)
            .Field("_record", &Force::_record)
            .Method("AddForceObject", &Force::AddForceObject)
            .Method("ResetIt", &Force::ResetIt);
    }

    void CheckContent(platform::ContentChecks& checks) const;

    // Notes every body's world position and rotation, in list order.
    void Start() override;

private:
    // Switches the record marker on; then each body turns dynamic and takes
    // the force (rig - body) x _force and the torque (rig - body) x _torque.
    // The offset is not normalised: far bodies get more.
    void AddForceObject();
    // Switches the record marker off; every body turns kinematic with no
    // velocity, then goes back to its noted rotation and position.
    void ResetIt();

    std::vector<platform::Handle<platform::Rigidbody>> _addForceObjects;
    float _force = 0.0f;
    float _torque = 0.0f;
    platform::Handle<Record> _record;
    std::vector<platform::Vector3> _startTransform;
    std::vector<platform::Quaternion> _startQaternion;
};
