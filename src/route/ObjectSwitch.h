#pragma once

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace Implementations::CutScenes {

// Shows or hides one scene object when an authored event calls SetActive:
// how a cut-scene puts its shot's camera on and takes it off again.
class ObjectSwitch final : public platform::Component {
public:
    static void Describe(platform::TypeSchema<ObjectSwitch>& schema) {
        schema.Field("_gameObject", &ObjectSwitch::_gameObject).Method("SetActive", &ObjectSwitch::SetActive);
    }
    void CheckContent(platform::ContentChecks& checks) const {
        if (!_gameObject) {
            checks.Problem("_gameObject", "the switch needs the object it shows or hides");
        }
    }

    // A switch whose object has gone does nothing.
    void SetActive(bool active) {
        if (platform::GameObject* object = _gameObject.get()) {
            object->SetActive(active);
        }
    }

private:
    platform::Handle<platform::GameObject> _gameObject;
};

}  // namespace Implementations::CutScenes
