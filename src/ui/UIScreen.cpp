#include "ui/UIScreen.h"

#include "platform/core/GameObject.h"

namespace Implementations::UI {

// Pure only to keep the base from being made on its own; screens override nothing.
UIScreen::~UIScreen() = default;

void UIScreen::Show() {
    GetGameObject().SetActive(true);
    _onShowed.Raise(*this);
}

void UIScreen::Hide() {
    GetGameObject().SetActive(false);
    _onHided.Raise(*this);
}

void UIScreen::Release() { _onReleased.Raise(*this); }

}  // namespace Implementations::UI
