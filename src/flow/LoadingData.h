/*
 * Keeps a level's scene list, which Describe exposes to content and the loading manager reads in
 * order.
 */
#pragma once

#include "flow/LoadingParameter.h"

#include "platform/content/TypeSchema.h"

#include <vector>

namespace Implementations::Game {

// The scenes of one level, in load order.
class LoadingData {
public:
    // An empty level: the loading manager's loops over its scenes simply do nothing.
    LoadingData() = default;
    explicit LoadingData(std::vector<LoadingParameter> loadingParameters);

    static void Describe(platform::TypeSchema<LoadingData>& schema) {
        schema.Field("_loadingParameters", &LoadingData::_loadingParameters);
    }

    const std::vector<LoadingParameter>& LoadingParameters() const { return _loadingParameters; }

private:
    std::vector<LoadingParameter> _loadingParameters;
};

}  // namespace Implementations::Game
