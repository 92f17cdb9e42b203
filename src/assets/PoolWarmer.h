#pragma once

#include "assets/AddressableInstantiateContract.h"
#include "assets/AssetsManager.h"

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace Implementations::Assets {

// Keeps instances of pooled templates (effects, sound sources, pop-ups) ready
// before play asks for them, so a fight takes them from the pool instead of
// building them: at Start, each listed template's idle instances are topped
// up to its count (AssetsManager::WarmAsset). Author each contract as the
// requesting holder's (same template, same container), and the count as the
// most instances of the template out at once.
class PoolWarmer final : public platform::Component {
public:
    // One template to keep ready.
    struct Pool {
        static void Describe(platform::TypeSchema<Pool>& schema);

        AddressableInstantiateContract<platform::GameObject> _contract;
        int _count = 0;
    };

    static void Describe(platform::TypeSchema<PoolWarmer>& schema);

    void Construct(AssetsManager& assetsManager);
    void Start() override;

private:
    std::vector<Pool> _pools;
    AssetsManager* _assetsManager = nullptr;
};

}  // namespace Implementations::Assets
