/*
 * Checks SweepSphere, which finds where a moving sphere first touches a convex shape, against
 * Bullet's general convex sweep along the same path. One table holds sweeps whose results are
 * compared with Bullet's, the other holds sweeps that must find nothing. A contact's fraction runs
 * from 0 at the start of the path to 1 at its end, and a miss is an empty optional.
 */
#include "platform/physics/SphereSweep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What Bullet's general sweep finds for the same sphere, shape and path.
struct Reference final : btCollisionWorld::ConvexResultCallback {
    // Lowering m_closestHitFraction below 1 is what makes hasHit() true, and it lets Bullet
    // discard later, farther contacts. Point and normal are set only here, so they mean nothing
    // until there has been a hit.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        m_closestHitFraction = result.m_hitFraction;
        point = result.m_hitPointLocal;
        normal = result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
    btVector3 point;
    btVector3 normal;
};

// One sweep: the shape stands at pose while a sphere of the given radius moves its centre from one
// point to the other. The shape is shared so that cases can be copied into the vector from its
// initializer list.
struct Case {
    std::string name;
    std::shared_ptr<btConvexShape> shape;
    btTransform pose;
    btVector3 from;
    btVector3 to;
    btScalar radius;
};

// Takes half extents, as btBoxShape does: Box(1, 1, 1) is two units wide with faces at -1 and 1.
std::shared_ptr<btConvexShape> Box(btScalar x, btScalar y, btScalar z) {
    return std::make_shared<btBoxShape>(btVector3(x, y, z));
}

// The third angle is fixed at 0.3, so even Turned(0, 0, at) is a rotated pose.
btTransform Turned(btScalar yaw, btScalar pitch, const btVector3& at) {
    return btTransform(btQuaternion(yaw, pitch, 0.3f), at);
}

const btTransform Still = btTransform::getIdentity();

TEST(SphereSweep, TouchesWhereBulletsGeneralSweepDoes) {
    // The grazing case passes the box edge at 0.15 on two axes, which is 0.15 * sqrt(2) = 0.21
    // away and within the radius of 0.3, so it touches.
    const std::vector<Case> cases = {
        {"box face", Box(1, 1, 1), Still, {-5, 0, 0}, {5, 0.3f, 0}, 0.25f},
        {"box edge", Box(1, 1, 1), Still, {-5, 1.2f, 0}, {5, 1.2f, 0.4f}, 0.3f},
        {"box corner", Box(1, 1, 1), Still, {-5, -5, -5}, {5, 5, 5}, 0.2f},
        {"box corner, grazing", Box(1, 1, 1), Still, {-5, 1.15f, 1.15f}, {5, 1.15f, 1.15f}, 0.3f},
        {"turned thin wall", Box(2, 1.5f, 0.1f), Turned(0.7f, 0.2f, {0, 1, 4}), {0, 1.2f, -6}, {0.5f, 1.0f, 12}, 0.2f},
        {"turned crate, slanting", Box(0.5f, 0.5f, 0.5f), Turned(1.1f, -0.4f, {3, 0, 3}), {-2, 2, -2}, {7, -1, 8}, 0.1f},
        {"sphere", std::make_shared<btSphereShape>(0.7f), Turned(0, 0, {0, 0, 6}), {0.3f, 0.2f, 0}, {0, 0, 12}, 0.3f},
        {"capsule side", std::make_shared<btCapsuleShape>(0.3f, 1.2f), Turned(0.4f, 0, {0, 0, 5}), {-4, 0.2f, 5.1f},
         {4, 0.2f, 5}, 0.2f},
        {"capsule end", std::make_shared<btCapsuleShapeZ>(0.3f, 1.2f), Still, {0.1f, 0, -6}, {0, 0.1f, 6}, 0.2f},
        {"starting against a box, moving away", Box(1, 1, 1), Still, {1.1f, 0, 0}, {6, 0, 0}, 0.2f},
        {"starting against a box, pressing in", Box(1, 1, 1), Still, {1.1f, 0, 0}, {-6, 0.5f, 0}, 0.2f},
        {"starting inside a box", Box(1, 1, 1), Still, {0.5f, 0, 0}, {-5, 0, 0}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btSphereShape sphere(c.radius);
        btCollisionObject object;
        object.setCollisionShape(c.shape.get());
        object.setWorldTransform(c.pose);
        Reference reference;
        const btQuaternion none = btQuaternion::getIdentity();
        btCollisionWorld::objectQuerySingle(&sphere, btTransform(none, c.from), btTransform(none, c.to), &object,
                                            c.shape.get(), c.pose, reference, 0);
        // Takes the displacement, not the end point, hence c.to - c.from where Bullet was given
        // two transforms.
        const std::optional<SweepContact> touch = SweepSphere(*c.shape, c.pose, c.from, c.to - c.from, c.radius);
        ASSERT_EQ(touch.has_value(), reference.hasHit());
        if (!touch) {
            continue;
        }
        const btScalar length = (c.to - c.from).length();
        // Fractions are multiplied by the path length so that the tolerance is a distance, the
        // same for short and long sweeps.
        EXPECT_NEAR(touch->fraction * length, reference.m_closestHitFraction * length, 2e-3f);
        // At fraction 0 the sphere is in contact from the start, and only the fraction is
        // compared, not the point or the normal.
        if (touch->fraction > 0) {
            EXPECT_NEAR(touch->point.distance(reference.point), 0, 5e-3f);
            // A cosine above 0.999 allows about 2.5 degrees between the two normals.
            EXPECT_GT(touch->normal.dot(reference.normal.normalized()), 0.999f);
        }
    }
}

TEST(SphereSweep, MissesWhatItPassesAndStopsShortOf) {
    // The rounded corner case passes 0.25 away on two axes. That is less than the radius of 0.3 on
    // each, but 0.25 * sqrt(2) = 0.35 in a straight line, so a box merely enlarged by the radius
    // would report a false hit.
    const std::vector<Case> cases = {
        {"beside a box", Box(1, 1, 1), Still, {-5, 1.5f, 0}, {5, 1.5f, 0}, 0.4f},
        {"past a box's rounded corner", Box(1, 1, 1), Still, {-5, 1.25f, 1.25f}, {5, 1.25f, 1.25f}, 0.3f},
        {"short of a box", Box(1, 1, 1), Still, {-5, 0, 0}, {-2, 0, 0}, 0.5f},
        {"moving away from a sphere", std::make_shared<btSphereShape>(1), Still, {0, 0, 2}, {0, 0, 9}, 0.5f},
        {"past a capsule's end", std::make_shared<btCapsuleShape>(0.3f, 1.0f), Still, {-5, 1.4f, 0}, {5, 1.4f, 0},
         0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SweepSphere(*c.shape, c.pose, c.from, c.to - c.from, c.radius).has_value());
    }
    btBoxShape box(btVector3(1, 1, 1));
    // The box face is at 1 and the sphere's near side at 1.1 - 0.2 = 0.9, so they overlap before
    // any movement.
    const std::optional<SweepContact> pressing = SweepSphere(box, Still, {1.1f, 0, 0}, {-5, 0, 0}, 0.2f);
    ASSERT_TRUE(pressing.has_value());
    EXPECT_EQ(pressing->fraction, 0) << "a sphere that starts against a box and moves in touches at once";
    EXPECT_TRUE(SweepsExactly(box));
    // SweepsExactly tells which shapes the sweep handles: a box is one, a general convex hull is
    // not.
    EXPECT_FALSE(SweepsExactly(btConvexHullShape()));
}

}  // namespace
