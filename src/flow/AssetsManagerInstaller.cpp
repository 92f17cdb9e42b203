/*
 * Registers AssetsManager in the container as a single under its own type.
 */
#include "flow/AssetsManagerInstaller.h"

#include "assets/AssetsManager.h"


namespace Implementations::Assets {
void AssetsManagerInstaller::InstallBindings() { GetContainer().BindSingle<AssetsManager>(); }

}  // namespace Implementations::Assets
