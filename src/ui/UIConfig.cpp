/*
 * Finds a screen class's contract by scanning the table, comparing exact types rather than names.
 */
#include "ui/UIConfig.h"

namespace Implementations::UI {

UIConfig::ScreenContract* UIConfig::FindContract(std::type_index screenClass) {
    for (auto& [key, contract] : UIScreens) {
        if (key.type == screenClass) {
            return &contract;
        }
    }
    return nullptr;
}

}  // namespace Implementations::UI
