/*
 * Holds one authored scene entry as a small value, filled either through the fields that Describe
 * names or by the constructor, and read through const accessors.
 */
#pragma once

#include "platform/assets/AssetDelivery.h"
#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"

namespace Implementations::Game {

// One scene of a level: which scene asset to load and how.
class LoadingParameter {
public:
    LoadingParameter() = default;
    // Explicit, so a bare asset reference does not silently turn into a scene entry.
    explicit LoadingParameter(platform::AssetReference assetReference,
                              platform::LoadSceneMode loadSceneMode = platform::LoadSceneMode::Additive);

    static void Describe(platform::TypeSchema<LoadingParameter>& schema) {
        schema.Field("_assetReference", &LoadingParameter::_assetReference)
            .Field("_loadSceneMode", &LoadingParameter::_loadSceneMode);
    }

    // Refers to the member itself, so the result is valid while this entry lives.
    const platform::AssetReference& AssetReference() const { return _assetReference; }
    platform::LoadSceneMode LoadSceneMode() const { return _loadSceneMode; }

private:
    platform::AssetReference _assetReference;
    // Matches the constructor's default, so an entry made either way loads additively.
    platform::LoadSceneMode _loadSceneMode = platform::LoadSceneMode::Additive;
};

}  // namespace Implementations::Game
