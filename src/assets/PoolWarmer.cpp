/*
 * Hands each authored contract and count to the assets manager at Start, in list order; Construct
 * has to come first, since without a manager Start returns and warms nothing.
 */
#include "assets/PoolWarmer.h"

namespace Implementations::Assets {

void PoolWarmer::Pool::Describe(platform::TypeSchema<Pool>& schema) {
    schema.Field("_contract", &Pool::_contract).Field("_count", &Pool::_count);
}

void PoolWarmer::Describe(platform::TypeSchema<PoolWarmer>& schema) { schema.Field("_pools", &PoolWarmer::_pools); }

void PoolWarmer::Construct(AssetsManager& assetsManager) { _assetsManager = &assetsManager; }

void PoolWarmer::Start() {
    if (_assetsManager == nullptr) {
        return;
    }
    for (Pool& pool : _pools) {
        _assetsManager->WarmAsset(pool._contract, pool._count);
    }
}

}  // namespace Implementations::Assets
