#pragma once

#include "assets/ContractClass.h"

namespace Services::Assets {

template <class T = void>
class IAssetsContract;

// Any description of a run-time asset and how to obtain it: the parameter of
// every request and revoke. `IAssetsContract<>` is the untyped contract;
// `IAssetsContract<T>` marks a contract whose asset is a T. Contracts are
// passed by reference, so there is no null contract.
template <>
class IAssetsContract<void> {
public:
    virtual ~IAssetsContract() = default;

    // The contract's exact class, by which the service picks its provider.
    virtual const ContractClass& GetContractClass() const = 0;

protected:
    IAssetsContract() = default;
    IAssetsContract(const IAssetsContract&) = default;
    IAssetsContract& operator=(const IAssetsContract&) = default;
};

// A contract whose asset is a T (an engine object type or a loaded asset type).
// The untyped base is virtual, so a contract class may reach it both through
// its class chain and through this marker.
template <class T>
class IAssetsContract : public virtual IAssetsContract<> {
protected:
    IAssetsContract() = default;
    IAssetsContract(const IAssetsContract&) = default;
    IAssetsContract& operator=(const IAssetsContract&) = default;
};

}  // namespace Services::Assets
