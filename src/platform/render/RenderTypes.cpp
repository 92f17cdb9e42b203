#include "platform/render/RenderTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

void RegisterRenderTypes() {
    RegisterComponentType<ParticleSystem>("ParticleSystem");
    RegisterComponentType<Camera>("Camera");
}

}  // namespace platform
