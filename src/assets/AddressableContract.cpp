#include "assets/AddressableContract.h"

namespace Implementations::Assets {

const Services::Assets::ContractClass& AddressableContract::Class() {
    static const Services::Assets::ContractClass contractClass("AddressableContract", nullptr);
    return contractClass;
}

// Counts and caches belong to one contract: a copy starts afresh.
AddressableContract::AddressableContract(const AddressableContract& other)
    : Services::Assets::IAssetsContract<>(other), _state(std::make_shared<ContractState>()) {}

AddressableContract& AddressableContract::operator=(const AddressableContract&) { return *this; }

}  // namespace Implementations::Assets
