#pragma once

#include <string_view>

namespace Services::Assets {

// A contract class as the asset service sees it at run time: its name and the
// class it derives from. This is the one representation of contract
// derivation: every contract class exposes its own descriptor through a
// static `Class()` whose base is its direct base class's `Class()` (null for
// a root), and every concrete contract returns its exact class from
// `IAssetsContract<>::GetContractClass()`. Descriptors are compared by
// address, so each class must have exactly one (a function-local static).
class ContractClass {
public:
    constexpr ContractClass(std::string_view name, const ContractClass* base) : _name(name), _base(base) {}
    ContractClass(const ContractClass&) = delete;
    ContractClass& operator=(const ContractClass&) = delete;

    std::string_view Name() const { return _name; }
    const ContractClass* Base() const { return _base; }

    // True when this class is a proper subclass of `key`, however far down.
    constexpr bool DerivesFrom(const ContractClass& key) const {
        for (const ContractClass* base = _base; base != nullptr; base = base->_base) {
            if (base == &key) {
                return true;
            }
        }
        return false;
    }

private:
    std::string_view _name;
    const ContractClass* _base;
};

}  // namespace Services::Assets
