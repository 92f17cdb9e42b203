/*
 * Copies Bullet's live world into plain numbers that hold no pointer back into it.
 * PhysicsWorld::Snapshot walks the collision objects first and the constraints second, because
 * joints name their bodies by position in the object list. The helpers above it turn one Bullet
 * shape, an object's set of shapes or a joint's two frames into snapshot fields. Nothing in the
 * simulation is changed.
 */
#include "platform/physics/PhysicsSnapshot.h"

#include "platform/physics/BulletBackend.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

namespace platform {
namespace {

using Shape = PhysicsSnapshot::Shape;

// Fills one shape record, or returns false for a shape type the snapshot has no kind for. Pose and
// margin are written before the type is known, so on false the record is half filled and the
// caller must drop it.
bool Describe(const btCollisionShape& shape, const btTransform& local, Shape& out) {
    out.position = FromBt(local.getOrigin());
    out.rotation = FromBt(local.getRotation());
    out.margin = shape.getMargin();
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        out.kind = Shape::Kind::Box;
        out.halfExtents = FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        return true;
    case SPHERE_SHAPE_PROXYTYPE:
        out.kind = Shape::Kind::Sphere;
        out.radius = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        out.kind = Shape::Kind::Capsule;
        out.radius = capsule.getRadius();
        // Bullet stores half the distance between the cap centres: a half height of 0.5 is
        // recorded as 1.
        out.height = 2.0f * capsule.getHalfHeight();
        out.axis = capsule.getUpAxis();
        return true;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
        const auto& hull = static_cast<const btConvexHullShape&>(shape);
        out.kind = Shape::Kind::ConvexHull;
        for (int i = 0; i < hull.getNumPoints(); ++i) {
            // BuildShape bakes the collider's scale into the hull points, so the unscaled points
            // already have their final size.
            out.points.push_back(FromBt(hull.getUnscaledPoints()[i]));
        }
        return true;
    }
    default:
        return false;
    }
}

// A body with one collider at its origin carries that shape directly and takes the first branch,
// with an identity local pose and compound left false. A shape that Describe refuses is left out,
// but its object stays in the list.
void DescribeShapes(const btCollisionShape& shape, PhysicsSnapshot::Object& out) {
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        Shape one;
        if (Describe(shape, btTransform::getIdentity(), one)) {
            out.shapes.push_back(std::move(one));
        }
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    out.compound = true;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        Shape child;
        if (Describe(*compound.getChildShape(i), compound.getChildTransform(i), child)) {
            out.shapes.push_back(std::move(child));
        }
    }
}

void DescribeFrames(const btTransform& a, const btTransform& b, PhysicsSnapshot::Joint& out) {
    out.positionA = FromBt(a.getOrigin());
    out.rotationA = FromBt(a.getRotation());
    out.positionB = FromBt(b.getOrigin());
    out.rotationB = FromBt(b.getRotation());
}

}  // namespace

PhysicsSnapshot PhysicsWorld::Snapshot() const {
    const btDiscreteDynamicsWorld& world = Backend().world;
    PhysicsSnapshot snapshot;
    snapshot.gravity = FromBt(world.getGravity());
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    snapshot.objects.reserve(static_cast<std::size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        // One entry is made per Bullet object, before anything can skip it, so entry i is Bullet's
        // object i. The joint indices worked out below depend on that.
        PhysicsSnapshot::Object& out = snapshot.objects.emplace_back();
        DescribeShapes(*object.getCollisionShape(), out);
        const btTransform& pose = object.getWorldTransform();
        out.position = FromBt(pose.getOrigin());
        out.rotation = FromBt(pose.getRotation());
        out.collisionFlags = object.getCollisionFlags();
        out.activationState = object.getActivationState();
        out.deactivationTime = object.getDeactivationTime();
        out.group = object.getBroadphaseHandle()->m_collisionFilterGroup;
        out.mask = object.getBroadphaseHandle()->m_collisionFilterMask;
        out.friction = object.getFriction();
        out.restitution = object.getRestitution();
        const btRigidBody* body = btRigidBody::upcast(&object);
        if (body == nullptr) {
            continue;
        }
        out.body = true;
        // Bullet keeps inverses, with 0 for a mass that nothing can move. An inverse of 0.25 gives
        // 4, and 0 gives 0 rather than a division by zero. The inertia axes follow the same rule.
        out.mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
        const btVector3 inverse = body->getInvInertiaDiagLocal();
        for (int axis = 0; axis < 3; ++axis) {
            out.localInertia[axis] = inverse[axis] > 0 ? 1.0f / inverse[axis] : 0.0f;
        }
        out.linearVelocity = FromBt(body->getLinearVelocity());
        out.angularVelocity = FromBt(body->getAngularVelocity());
        out.gravity = FromBt(body->getGravity());
        out.linearDamping = body->getLinearDamping();
        out.angularDamping = body->getAngularDamping();
        out.linearSleepingThreshold = body->getLinearSleepingThreshold();
        out.angularSleepingThreshold = body->getAngularSleepingThreshold();
        out.bodyFlags = body->getFlags();
    }
    // Turns a body into its index in the object list. A joint to the world has Bullet's shared
    // fixed body on its other end, which is in no world and so gives -1. Comparing the address
    // also rejects a body whose index belongs to some other world.
    const auto indexOf = [&](const btRigidBody& body) {
        return body.isInWorld() && body.getWorldArrayIndex() < objects.size() && objects[body.getWorldArrayIndex()] == &body
                   ? body.getWorldArrayIndex()
                   : -1;
    };
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        const btTypedConstraint& constraint = *world.getConstraint(i);
        PhysicsSnapshot::Joint out;
        out.a = indexOf(constraint.getRigidBodyA());
        out.b = indexOf(constraint.getRigidBodyB());
        if (constraint.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
            const auto& hinge = static_cast<const btHingeConstraint&>(constraint);
            out.kind = PhysicsSnapshot::Joint::Kind::Hinge;
            DescribeFrames(hinge.getAFrame(), hinge.getBFrame(), out);
            out.referenceFrameA = hinge.getUseReferenceFrameA();
            out.lowLimit = hinge.getLowerLimit();
            out.highLimit = hinge.getUpperLimit();
        } else if (constraint.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
            const auto& cone = static_cast<const btConeTwistConstraint&>(constraint);
            out.kind = PhysicsSnapshot::Joint::Kind::ConeTwist;
            DescribeFrames(cone.getAFrame(), cone.getBFrame(), out);
            out.swing1 = cone.getSwingSpan1();
            out.swing2 = cone.getSwingSpan2();
            out.twist = cone.getTwistSpan();
        } else {
            // Other constraint types are skipped, so the joint list can be shorter than Bullet's
            // and its indices need not match.
            continue;
        }
        snapshot.joints.push_back(out);
    }
    return snapshot;
}

}  // namespace platform
