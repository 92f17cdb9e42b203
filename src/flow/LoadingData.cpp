/*
 * Takes the scene list by value and moves it in, order kept.
 */
#include "flow/LoadingData.h"

#include <utility>

namespace Implementations::Game {

LoadingData::LoadingData(std::vector<LoadingParameter> loadingParameters)
    : _loadingParameters(std::move(loadingParameters)) {}

}  // namespace Implementations::Game
