#pragma once

#include <algorithm>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Implementations::Assets {

// The run-time state of one contract: its count of instances in use and its
// cached loaded asset. The contract owns it through a shared pointer and the
// providers share it, so a revoke that still waits for instances, or a load
// that completes, after the contract's holder was unloaded finds live state
// instead of a dead contract. Its address is the contract's identity.
class ContractState {
public:
    int Count() const { return _count; }
    // Stores 0 for a negative value.
    void SetCount(int value) { _count = std::max(value, 0); }

    const std::shared_ptr<void>& LoadedAsset() const { return _loadedAsset; }
    std::type_index LoadedType() const { return _loadedType; }
    void SetLoadedAsset(std::shared_ptr<void> asset, std::type_index type) {
        _loadedAsset = std::move(asset);
        _loadedType = _loadedAsset ? type : std::type_index(typeid(void));
    }
    void ClearLoadedAsset() { SetLoadedAsset(nullptr, typeid(void)); }

private:
    int _count = 0;
    std::shared_ptr<void> _loadedAsset;
    std::type_index _loadedType = typeid(void);
};

}  // namespace Implementations::Assets
