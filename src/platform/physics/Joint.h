#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/PhysicsSlot.h"
#include "platform/physics/Rigidbody.h"

namespace platform {


// Joins the body on its own object to `connectedBody` (or to the world when
// none) at `anchor`, a point in its own object's local space. A cone-twist
// joint lets the body swing within a cone of `swingLimit` degrees about
// `axis` and twist by up to `twistLimit` degrees about it (shoulders, hips,
// the neck); a hinge turns about `axis` between `lowLimit` and `highLimit`
// degrees (elbows, knees). Joints act while both bodies are in the world.
class Joint final : public Component {
public:
    enum class Kind { ConeTwist, Hinge };

    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    static void Describe(TypeSchema<Joint>& schema);

    Kind GetKind() const { return _kind; }
    Rigidbody* ConnectedBody() const { return _connectedBody.get(); }
    Vector3 Anchor() const { return _anchor; }
    Vector3 Axis() const { return _axis; }
    float SwingLimit() const { return _swingLimit; }
    float TwistLimit() const { return _twistLimit; }
    float LowLimit() const { return _lowLimit; }
    float HighLimit() const { return _highLimit; }

    // Changes take effect at once: the joint is rebuilt from the bodies' present poses.
    void SetKind(Kind kind);
    void SetConnectedBody(Rigidbody* body);
    void SetAnchor(const Vector3& anchor);
    void SetAxis(const Vector3& axis);
    void SetConeLimits(float swingDegrees, float twistDegrees);
    void SetHingeLimits(float lowDegrees, float highDegrees);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Rebuild();

    Kind _kind = Kind::ConeTwist;
    Handle<Rigidbody> _connectedBody;
    Vector3 _anchor{0, 0, 0};
    Vector3 _axis{1, 0, 0};
    float _swingLimit = 30.0f;
    float _twistLimit = 20.0f;
    float _lowLimit = -90.0f;
    float _highLimit = 0.0f;
    PhysicsSlot _slot;
};

}  // namespace platform
