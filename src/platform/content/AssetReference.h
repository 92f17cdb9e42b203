#pragma once

#include <string>

namespace platform {

// An authored reference to a catalogued asset by its GUID; empty when unset.
// The loader checks the GUID against the catalogue.
struct AssetReference {
    std::string guid;

    bool Empty() const { return guid.empty(); }
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

}  // namespace platform
