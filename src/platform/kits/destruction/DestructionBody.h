#pragma once

#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <vector>

namespace platform {

class Rigidbody;

// A body that breaks. Until it is demolished it is its own object: resting
// (its Rigidbody kinematic) until Activate() lets physics move it. Demolish()
// swaps it for its authored fragments (`_fragments`, an object held inactive
// under it): the fragments take its place in the world, come alive and fly
// apart from its centre with `_fragmentForce`, and the body's own object is
// switched off. Every demolition raises the demolition event once, with the
// body: the listeners, then `_onDemolished`. A body is demolished once; later
// calls do nothing, so chains of demolitions (a listener demolishing another
// body, which demolishes this one) end.
//
// Impacts of the destruction gun count toward `_hitsToDemolish`; a bomb
// demolishes every body in its radius.
class DestructionBody final : public Component {
public:
    using Listener = std::function<void(DestructionBody&)>;

    static void Describe(TypeSchema<DestructionBody>& schema);

    // A resting body starts to be simulated (gravity, pushes); nothing when it already is.
    void Activate();
    void Demolish();
    bool IsDemolished() const { return _demolished; }
    bool IsActivated() const { return _activated; }

    // One impact of the destruction gun; demolishes at the authored count.
    void Impact(const Vector3& point, const Vector3& direction);
    int Impacts() const { return _impacts; }

    // Listeners run in the order added, once per demolition; one may remove
    // itself or others while being told (removed ones are skipped).
    int AddDemolishedListener(Listener listener);
    void RemoveDemolishedListener(int id);

    GameObject* Fragments() const { return _fragments.get(); }
    // The object that takes the body's place; it is switched off until then.
    void SetFragments(GameObject* fragments);
    void SetHitsToDemolish(int hits);

    void Awake() override;

private:
    void LaunchFragments(GameObject& fragments, const Vector3& center);

    Handle<GameObject> _fragments;
    float _fragmentForce = 300.0f;
    float _fragmentForceRadius = 5.0f;
    int _hitsToDemolish = 1;
    bool _startActive = false;
    AuthoredEvent _onDemolished;

    struct Entry {
        int id;
        Listener callback;
    };
    std::vector<Entry> _listeners;
    int _nextListenerId = 1;
    int _impacts = 0;
    bool _activated = false;
    bool _demolished = false;
};

}  // namespace platform
