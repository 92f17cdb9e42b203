/*
 * Gives content the names by which it finds the effect components, the pool warmer with its nested
 * pool type, and the contract classes instantiated for each asset type.
 */
#include "assets/AssetsTypes.h"

#include "assets/ContractRegistration.h"
#include "assets/PoolWarmer.h"
#include "assets/SpawnParticles.h"
#include "assets/SpawnParticlesNoLoop.h"

#include "platform/audio/AudioClip.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"

void RegisterAssetsTypes() {
    using Implementations::Assets::RegisterInstantiateContracts;
    using Implementations::Assets::RegisterLoadContract;
    using Implementations::SpawnObjects::SpawnParticles;
    using Implementations::SpawnObjects::SpawnParticlesNoLoop;

    platform::RegisterPlainType<Implementations::Assets::PoolWarmer::Pool>("PoolWarmer.Pool");
    platform::RegisterComponentType<Implementations::Assets::PoolWarmer>("PoolWarmer");
    platform::RegisterComponentType<SpawnParticles>("SpawnParticles");
    platform::RegisterComponentType<SpawnParticlesNoLoop>("SpawnParticlesNoLoop");
    // The string, not the C++ type, decides the content names: this call yields
    // "AddressableInstantiateContract<SpawnParticles>" and
    // "ObjectInstantiateContract<SpawnParticles>".
    RegisterInstantiateContracts<SpawnParticles>("SpawnParticles");
    RegisterInstantiateContracts<SpawnParticlesNoLoop>("SpawnParticlesNoLoop");
    RegisterInstantiateContracts<platform::GameObject>("GameObject");
    // A clip is loaded rather than cloned, so it gets a load contract and no instantiate
    // contracts.
    RegisterLoadContract<platform::AudioClip>("AudioClip");
}
