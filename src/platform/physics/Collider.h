#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/math/Bounds.h"
#include "platform/physics/PhysicsSlot.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Rigidbody;

// The geometry a collider stands for, in its object's local space before the
// object's scale: what the physics backend builds its shape from.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};                       // box
    float radius = 0.5f;                         // sphere, capsule
    float height = 2.0f;                         // capsule, caps included
    int direction = 1;                           // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* points = nullptr;  // convex mesh
};

// A shape that takes part in physics. Its tag and layer are its object's. A
// collider under a Rigidbody (on the same object or an ancestor) moves with
// that body; one without a body is static and needs none. A trigger reports
// OnTriggerEnter to both objects when something begins to overlap it and
// pushes nothing; casts never see triggers. Colliders of one object (or of
// one body) never touch each other.
//
// Enabling and disabling act at once: a disabled collider (or one whose object
// is inactive) is gone from queries from that call on, and enabling or
// resizing a trigger around colliders already inside reports their enters at
// the next physics step.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    static void Describe(TypeSchema<Collider>& schema);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The world-space box around the collider as physics last placed it (the
    // transform's present pose when it takes no part in physics).
    Bounds GetBounds() const;
    // The enabled body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    int Layer() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after any change of their geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vector3 _center{0, 0, 0};
    PhysicsSlot _slot;
};

}  // namespace platform
