#pragma once

#include "platform/math/MathTypes.h"

#include <vector>

namespace platform {

// What a PhysicsWorld's simulation holds at one moment, in plain numbers:
// every collision object with its shapes, pose, motion and filter, and every
// joint. Enough to build the same world again outside the game (the physics
// bench steps such a copy beside ours to see what our layer costs).
struct PhysicsSnapshot {
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, ConvexHull };
        Kind kind = Kind::Sphere;
        Vector3 halfExtents{0, 0, 0};  // box, its margin included
        float radius = 0.0f;           // sphere, capsule
        float height = 0.0f;           // capsule: between the centres of its caps
        int axis = 1;                  // capsule
        float margin = 0.0f;
        std::vector<Vector3> points;  // convex hull
        // Where it sits in its object; identity for an object of one plain shape.
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };

    struct Object {
        std::vector<Shape> shapes;
        bool compound = false;  // shapes are children of one compound
        bool body = false;      // a rigid body; otherwise a bare collision object
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        int collisionFlags = 0;
        int activationState = 0;
        float deactivationTime = 0.0f;
        int group = 0;
        int mask = 0;
        float friction = 0.0f;
        float restitution = 0.0f;
        // Bodies only.
        float mass = 0.0f;  // 0: static or kinematic
        Vector3 localInertia{0, 0, 0};
        Vector3 linearVelocity{0, 0, 0};
        Vector3 angularVelocity{0, 0, 0};
        Vector3 gravity{0, 0, 0};
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        float linearSleepingThreshold = 0.0f;
        float angularSleepingThreshold = 0.0f;
        int bodyFlags = 0;
    };

    struct Joint {
        enum class Kind { Hinge, ConeTwist };
        Kind kind = Kind::Hinge;
        int a = -1;  // object indices; b is -1 for a joint to the world
        int b = -1;
        Vector3 positionA{0, 0, 0};  // the joint's frame in each body
        Quaternion rotationA{1, 0, 0, 0};
        Vector3 positionB{0, 0, 0};
        Quaternion rotationB{1, 0, 0, 0};
        bool referenceFrameA = false;
        float lowLimit = 0.0f;  // hinge, radians
        float highLimit = 0.0f;
        float swing1 = 0.0f;  // cone, radians
        float swing2 = 0.0f;
        float twist = 0.0f;
    };

    Vector3 gravity{0, 0, 0};
    std::vector<Object> objects;  // in the simulation's own order
    std::vector<Joint> joints;
};

}  // namespace platform
