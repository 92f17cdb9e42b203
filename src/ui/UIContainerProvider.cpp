/*
 * Hands the scene's container, or null, to the screen manager on injection.
 */
#include "ui/UIContainerProvider.h"

#include "ui/UIContainer.h"
#include "ui/UIManager.h"

namespace Implementations::UI {

void UIContainerProvider::Construct(UIManager& uiManager) { uiManager.SetUIContainer(_uiContainer.get()); }

}  // namespace Implementations::UI
