#pragma once

#include "platform/math/MathTypes.h"
#include "platform/physics/PhysicsLayers.h"

#include <vector>

namespace platform {

class Collider;
class Rigidbody;

// The nearest (or one of all) collider a cast met. `collider` is good for the
// current call chain only; keep a Handle to keep it.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    Rigidbody* GetRigidbody() const;
};

// Whether a query looks at triggers.
enum class QueryTriggers { Ignore, Collide };

// Queries of the running world's physics (the PhysicsWorld of
// World::Current(); std::logic_error without one). Every query sees colliders
// as they stand now: positions are brought up to date with their transforms
// once per frame before the first query and at every physics step.
//
// Casts ignore triggers, never report a collider they start inside (for a
// sphere cast: one the sphere overlaps at its start), and take a
// non-normalised direction (a zero direction finds nothing). A max distance
// beyond Infinity (including floating infinity) counts as Infinity.
class Physics {
public:
    // "As far as it goes": a large finite distance, so sums and products stay finite.
    static constexpr float Infinity = 100000.0f;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask mask = Layers::DefaultCastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        LayerMask mask = Layers::DefaultCastLayers);
    // Every hit along the ray into `hits` (cleared first), nearest first; returns the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = Infinity, LayerMask mask = Layers::DefaultCastLayers);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask mask = Layers::DefaultCastLayers);
    static int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                             std::vector<RaycastHit>& hits, float maxDistance = Infinity,
                             LayerMask mask = Layers::DefaultCastLayers);

    // Every collider touching the sphere into `results` (cleared first), in a
    // stable order; returns the count.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             LayerMask mask = Layers::All, QueryTriggers triggers = QueryTriggers::Ignore);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    // Whether colliders on layers a and b touch (the layer collision matrix).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Brings every collider and kinematic body to its transform's pose now.
    static void SyncTransforms();
};

}  // namespace platform
