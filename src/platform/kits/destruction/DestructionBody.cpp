/*
 * Runs a breakable body's one-way life: resting, activated, demolished. Awake hides the fragments
 * and sets the Rigidbody's kinematic state from the authored flag, Activate hands the body to
 * physics, and Impact counts hits until the limit breaks it. Demolish frees and launches the
 * fragments, tells the listeners and switches the object off. `_demolished` is never reset here,
 * and Activate, Demolish and Impact all return early on it.
 */
#include "platform/kits/destruction/DestructionBody.h"

#include "platform/core/Transform.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Shared by the schema and SetHitsToDemolish, so both keep one rule: 0 is refused, 1 passes.
std::string AtLeastOne(int value) { return value >= 1 ? std::string() : "must be 1 or more"; }

}  // namespace

void DestructionBody::Describe(TypeSchema<DestructionBody>& schema) {
    schema.Field("_fragments", &DestructionBody::_fragments)
        .Field("_fragmentForce", &DestructionBody::_fragmentForce, &physics_checks::NonNegative)
        .Field("_fragmentForceRadius", &DestructionBody::_fragmentForceRadius, &physics_checks::NonNegative)
        .Field("_hitsToDemolish", &DestructionBody::_hitsToDemolish, &AtLeastOne)
        .Field("_startActive", &DestructionBody::_startActive)
        .Field("_onDemolished", &DestructionBody::_onDemolished)
        .Method("Activate", &DestructionBody::Activate)
        .Method("Demolish", &DestructionBody::Demolish);
}

void DestructionBody::Awake() {
    // The fragments wait out of sight until the body breaks.
    if (GameObject* fragments = _fragments.get()) {
        fragments->SetActive(false);
    }
    // Without a Rigidbody `_activated` stays false even when `_startActive` is set.
    if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>()) {
        body->SetIsKinematic(!_startActive);
        _activated = _startActive;
    }
}

void DestructionBody::SetFragments(GameObject* fragments) {
    _fragments = Handle<GameObject>(fragments);
    // After the demolition nothing here would switch new fragments on, so they keep the state they
    // came in.
    if (fragments != nullptr && !_demolished) {
        fragments->SetActive(false);
    }
}

void DestructionBody::SetHitsToDemolish(int hits) {
    physics_checks::Require(AtLeastOne(hits), "hits to demolish");
    _hitsToDemolish = hits;
}

void DestructionBody::Activate() {
    if (_activated || _demolished) {
        return;
    }
    _activated = true;
    if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->WakeUp();
    }
}

void DestructionBody::Demolish() {
    if (_demolished) {
        return;
    }
    // Set first: a listener that demolishes a body that demolishes this one ends here.
    _demolished = true;
    const Handle<GameObject> self(GetGameObject());
    const Vector3 center = GetTransform().Position();
    if (GameObject* fragments = _fragments.get()) {
        // Detached first, or switching off the body's object at the end would hide the fragments
        // too.
        fragments->SetParent(nullptr, true);
        fragments->SetActive(true);
        LaunchFragments(*fragments, center);
    }
    // Told before the body's object goes, so listeners on it still hear.
    const std::size_t count = _listeners.size();
    // The count is taken before the walk, so a listener added during it is not told.
    for (std::size_t i = 0; i < count; ++i) {
        // Calls a copy, because a running listener may clear its own entry or make the vector
        // reallocate.
        if (Listener callback = _listeners[i].callback) {
            callback(*this);
        }
    }
    std::erase_if(_listeners, [](const Entry& entry) { return !entry.callback; });
    _onDemolished.Invoke();
    if (GameObject* object = self.get()) {
        object->SetActive(false);
    }
}

void DestructionBody::LaunchFragments(GameObject& fragments, const Vector3& center) {
    for (Rigidbody* piece : fragments.GetComponentsInChildren<Rigidbody>()) {
        piece->SetIsKinematic(false);
        piece->AddExplosionForce(_fragmentForce, center, _fragmentForceRadius);
    }
}

void DestructionBody::Impact(const Vector3& /*point*/, const Vector3& /*direction*/) {
    if (_demolished) {
        return;
    }
    ++_impacts;
    // With a limit of 3, hits 1 and 2 only count and the third demolishes. Activate() goes first
    // because it does nothing once `_demolished` is set, so listeners find the body activated.
    if (_impacts >= _hitsToDemolish) {
        Activate();
        Demolish();
    }
}

int DestructionBody::AddDemolishedListener(Listener listener) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void DestructionBody::RemoveDemolishedListener(int id) {
    // Cleared in place: a demolition may be walking the list.
    for (Entry& entry : _listeners) {
        if (entry.id == id) {
            entry.callback = nullptr;
        }
    }
}

}  // namespace platform
