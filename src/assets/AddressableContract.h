#pragma once

#include "assets/ContractClass.h"
#include "assets/ContractState.h"
#include "assets/IAssetsContract.h"

#include "platform/content/AssetReference.h"

#include <memory>

namespace Implementations::Assets {

// A contract that names its asset by an asset reference (a GUID the asset
// delivery resolves). Its run-time state lives in a ContractState it shares
// with the providers; a copy (a cloned holder) is a new contract with fresh
// state, and assignment copies only what was authored.
class AddressableContract : public virtual Services::Assets::IAssetsContract<> {
public:
    ~AddressableContract() override = default;

    static const Services::Assets::ContractClass& Class();

    // The instances created through this contract and not yet released
    // (instantiate contracts only).
    int ReferencesCount() const { return _state->Count(); }
    // Stores 0 for a negative value.
    void SetReferencesCount(int value) { _state->SetCount(value); }

    virtual const platform::AssetReference& AssetReference() const = 0;

    const std::shared_ptr<ContractState>& State() const { return _state; }

protected:
    AddressableContract() = default;
    AddressableContract(const AddressableContract& other);
    AddressableContract& operator=(const AddressableContract& other);

private:
    std::shared_ptr<ContractState> _state = std::make_shared<ContractState>();
};

}  // namespace Implementations::Assets
