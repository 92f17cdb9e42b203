/*
 * Pairs each physics type with the name it is registered under, through one call for components,
 * another for plain data and a third for the joint enum. The names are literals, so renaming a C++
 * type leaves its registered name alone.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes() {
    RegisterEnum<Joint::Kind>("JointKind", {{"ConeTwist", Joint::Kind::ConeTwist}, {"Hinge", Joint::Kind::Hinge}});
    RegisterComponentType<Rigidbody>("Rigidbody");
    RegisterComponentType<Collider>("Collider");
    RegisterComponentType<BoxCollider>("BoxCollider");
    RegisterComponentType<SphereCollider>("SphereCollider");
    RegisterComponentType<CapsuleCollider>("CapsuleCollider");
    RegisterComponentType<MeshCollider>("MeshCollider");
    RegisterComponentType<Joint>("Joint");
    // The two settings types are plain structs and not components, hence the other call.
    RegisterPlainType<PhysicsLayer>("PhysicsLayer");
    RegisterPlainType<PhysicsSettings>("PhysicsSettings");
    RegisterComponentType<PhysicsSetup>("PhysicsSetup");
}

}  // namespace platform
