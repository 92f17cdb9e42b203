/*
 * Gives the content loader the names by which it knows the rendering types. Components, the plain
 * material type and the mesh recipe types go through separate registration calls, and the names
 * are strings, so renaming a class leaves them unchanged.
 */
#include "platform/render/RenderTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRecipe.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

void RegisterRenderTypes() {
    RegisterComponentType<ParticleSystem>("ParticleSystem");
    RegisterComponentType<Camera>("Camera");
    RegisterComponentType<Light>("Light");
    RegisterComponentType<MeshRenderer>("MeshRenderer");
    RegisterComponentType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterPlainType<Material>("Material");
    RegisterMeshRecipeTypes();
}

}  // namespace platform
