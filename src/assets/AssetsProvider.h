#pragma once

#include "assets/ContractClass.h"
#include "assets/IAssetsProvider.h"

namespace Services::Assets {

// The base of a provider that serves contracts of class T1 (a contract class
// with a static Class()) and its subclasses.
template <class T1>
class AssetsProvider : public IAssetsProvider {
public:
    const ContractClass& AssetsContractType() const final { return T1::Class(); }
};

}  // namespace Services::Assets
