/*
 * Builds on TestWorld by attaching a PhysicsWorld to its world, so bodies and colliders spawned
 * into the scene can be moved by ticking. The makers spawn an object, place it, then add its
 * physics components, and return a reference for further setup. A ContactRecorder added to an
 * object logs what it touches while the test pumps steps.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// A test world with physics (see TestWorld), which Steps() pumps one physics
// step per tick, and makers of simple static colliders and crates.
struct PhysicsTestWorld : TestWorld {
    static constexpr float Step = 0.02f;

    // The base class's world is built before this member and destroyed after it, so the reference
    // it takes stays valid.
    platform::PhysicsWorld physics{world};

    // Steps(50) ticks 50 times by 0.02, which is one second of simulated time.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(Step);
        }
    }

    // There is no Rigidbody, so the box stays static. The size is the full edge length: centred at
    // y = -0.5 with height 1, its top is at 0.
    platform::GameObject& Box(const std::string& name, const platform::Vector3& position,
                              const platform::Vector3& size = {1, 1, 1}, bool trigger = false) {
        platform::GameObject& object = Spawn(name.c_str());
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }

    platform::GameObject& Sphere(const std::string& name, const platform::Vector3& position, float radius,
                                 bool trigger = false) {
        platform::GameObject& object = Spawn(name.c_str());
        object.GetTransform().SetPosition(position);
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return object;
    }

    // A dynamic body with a unit box, its body added before its collider.
    platform::Rigidbody& Crate(const std::string& name, const platform::Vector3& position, float mass = 1.0f) {
        platform::GameObject& object = Spawn(name.c_str());
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<platform::Rigidbody>();
        body.SetMass(mass);
        object.AddComponent<platform::BoxCollider>();
        return body;
    }
};

// Writes down every contact its object hears, as "trigger:<other>" or
// "collision:<other>:<tag>:<layer>", and runs an optional reaction.
class ContactRecorder : public platform::Component {
public:
    std::vector<std::string> heard;
    std::function<void(platform::Collider&)> onTrigger;
    // Filled by collisions only, so indexes differ from `heard` once triggers are mixed in: after
    // a trigger and then a collision, entry 0 here belongs to heard[1].
    std::vector<platform::Vector3> relativeVelocities;

    void OnTriggerEnter(platform::Collider& other) override {
        heard.push_back("trigger:" + other.GetGameObject().Name());
        // The contact is already in `heard` when the reaction runs, and an unset reaction is
        // skipped because calling an empty std::function throws.
        if (onTrigger) {
            onTrigger(other);
        }
    }
    void OnCollisionEnter(platform::Collision& collision) override {
        heard.push_back("collision:" + collision.GetGameObject().Name() + ":" + collision.Tag() + ":" +
                        std::to_string(collision.Layer()));
        relativeVelocities.push_back(collision.RelativeVelocity());
    }
};

}  // namespace testing_support
