#pragma once

#include "props/DestroyHelper.h"

#include "platform/content/AuthoredEvent.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/kits/destruction/DestructionBody.h"

#include <string_view>

namespace Implementations::DestroyObjects {

// A breakable prop on the route. The player's vehicle breaks it by driving
// into its trigger; gunfire and blasts break it through the destruction kit.
// However it breaks, the prop runs its authored event and its helper's
// reactions, once per break.
class DestroyObject final : public platform::Component {
public:
    static constexpr std::string_view PlayerTag = "Player";

    static void Describe(platform::TypeSchema<DestroyObject>& schema);

    // The demolition event's handler: `_destroyEvent`, then the helper.
    void ObjectDestroyed(platform::DestructionBody& destructionBody);

    void CheckContent(platform::ContentChecks& checks) const;

    // Listens to the body while enabled, again after every re-enable.
    void OnEnable() override;
    void OnDisable() override;
    // The vehicle drove into the prop.
    void OnTriggerEnter(platform::Collider& other) override;

    platform::Handle<platform::DestructionBody> _destructionBody;
    platform::Handle<DestroyHelper> _destroyHelper;
    platform::AuthoredEvent _destroyEvent;

private:
    platform::Handle<platform::DestructionBody> _listenedBody;
    int _listener = 0;
};

}  // namespace Implementations::DestroyObjects
