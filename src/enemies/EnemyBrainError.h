#pragma once

#include <stdexcept>
#include <string>

namespace Implementations::EnemyControllers {

// A brain was asked for a step kind or a stat its enemy was not authored with.
class EnemyBrainError : public std::runtime_error {
public:
    explicit EnemyBrainError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Implementations::EnemyControllers
