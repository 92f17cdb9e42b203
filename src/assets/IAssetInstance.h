#pragma once

#include "assets/AssetReleasedEvent.h"

#include <string>

namespace platform {
class GameObject;
}  // namespace platform

namespace Services::Assets {

// A poolable run-time object: a component that the asset service hands out
// and takes back for reuse. Implementations must be engine components (the
// pool keeps handles to them), raise OnReleased with themselves once per use
// while their scene object still exists, and keep AssetGUID as written.
class IAssetInstance {
public:
    virtual ~IAssetInstance() = default;

    // The pool key, written by the provider that made the instance.
    virtual const std::string& AssetGUID() const = 0;
    virtual void SetAssetGUID(std::string assetGuid) = 0;
    // The instance's own scene object.
    virtual platform::GameObject& AssetObject() const = 0;
    // Raised with the instance itself when the game is done with it.
    virtual AssetReleasedEvent& OnReleased() = 0;

protected:
    IAssetInstance() = default;
    IAssetInstance(const IAssetInstance&) = default;
    IAssetInstance& operator=(const IAssetInstance&) = default;
};

}  // namespace Services::Assets
