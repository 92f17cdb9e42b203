/*
 * Turns the demolition of a linked body into an authored event followed by the helper's reactions.
 * OnTriggerEnter does not run these itself: it demolishes the body, and the listener added in
 * OnEnable brings the news back to ObjectDestroyed, as it does for a demolition started elsewhere.
 * OnDisable takes the listener off, so a break while disabled gets no reaction through it.
 */
#include "props/DestroyObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace Implementations::DestroyObjects {

void DestroyObject::Describe(platform::TypeSchema<DestroyObject>& schema) {
    schema.Field("_destructionBody", &DestroyObject::_destructionBody)
        .Field("_destroyHelper", &DestroyObject::_destroyHelper)
        .Field("_destroyEvent", &DestroyObject::_destroyEvent);
}

void DestroyObject::OnEnable() {
    platform::DestructionBody* body = _destructionBody.get();
    // A non-zero _listener means one is already registered; a second would run the reactions twice
    // per break.
    if (body == nullptr || _listener != 0) {
        return;
    }
    // The body may outlive this component: the listener reaches it through a handle.
    const platform::Handle<DestroyObject> self(*this);
    _listener = body->AddDemolishedListener([self](platform::DestructionBody& demolished) {
        if (DestroyObject* prop = self.get()) {
            prop->ObjectDestroyed(demolished);
        }
    });
    // Kept apart from _destructionBody, which is public and may be reassigned, so that OnDisable
    // removes the id from the body that issued it.
    _listenedBody = body;
}

void DestroyObject::OnDisable() {
    if (platform::DestructionBody* body = _listenedBody.get(); body != nullptr && _listener != 0) {
        body->RemoveDemolishedListener(_listener);
    }
    // Zero is what lets the next OnEnable register again.
    _listener = 0;
    _listenedBody = {};
}

void DestroyObject::OnTriggerEnter(platform::Collider& other) {
    if (!other.GetGameObject().CompareTag(PlayerTag)) {
        return;
    }
    if (platform::DestructionBody* body = _destructionBody.get()) {
        body->Activate();
        body->Demolish();
    }
}

void DestroyObject::ObjectDestroyed(platform::DestructionBody& /*destructionBody*/) {
    _destroyEvent.Invoke();
    if (DestroyHelper* helper = _destroyHelper.get()) {
        helper->ObjectDestroyed();
    }
}

void DestroyObject::CheckContent(platform::ContentChecks& checks) const {
    if (!_destructionBody.alive()) {
        checks.Problem("_destructionBody", "is required: the body that breaks");
    }
    // In a level with the player's vehicle (an object tagged "Player"), the
    // vehicle breaks props through a collider tagged "Player".
    bool vehicle = false;
    bool body = false;
    const platform::Scene& scene = GetGameObject().GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        scene.Root(i).VisitTree([&](platform::GameObject& object) {
            if (object.CompareTag(PlayerTag)) {
                vehicle = true;
                // One collider on any tagged object is enough: a tagged root without one passes if
                // its tagged child has one.
                body = body || object.GetComponent<platform::Collider>() != nullptr;
            }
        });
    }
    if (vehicle && !body) {
        checks.Problem("", "the level's vehicle has no collider tagged \"Player\": it cannot break this prop");
    }
}

}  // namespace Implementations::DestroyObjects
