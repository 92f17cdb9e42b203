/*
 * Dims or undims the screen for a tutorial step, as _fadeActivate decides. The dimming branch of
 * Run shows the overlay, moves the listed objects under it and changes the time scale; the other
 * branch hides it, restores full speed and hands the objects to their authored parents. Dimming
 * also records where each object came from, which EndWithLevel uses to undo it.
 */
#include "route/FadeScreenBehavior.h"

#include "controls/JoystickOverride.h"
#include "route/StepWaits.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <stdexcept>
#include <string>

namespace Implementations::Tutorials {

void FadeScreenBehavior::CheckContent(platform::ContentChecks& checks) const {
    if (!_fadeScreen) {
        checks.Problem("_fadeScreen", "the step needs the dimming overlay");
    }
    // Only an undimming step reads _parent, so a dimming step may leave it empty. Three objects
    // with two parents are reported; two objects with three parents pass.
    if (!_fadeActivate && _parent.size() < _transformObject.size()) {
        checks.Problem("_parent", "each lifted object needs the parent it returns to (" +
                                      std::to_string(_transformObject.size()) + " objects, " +
                                      std::to_string(_parent.size()) + " parents)");
    }
}

void FadeScreenBehavior::Execute(StepDone action) {
    platform::Object& owner = action.Owner();
    Run(owner, *this, std::move(action)).Forget();
}

void FadeScreenBehavior::EndWithLevel() {
    // The undimming branch of Run leaves _dimmed set, so the speed and each parent are checked
    // below before being put back.
    if (!_dimmed) {
        return;
    }
    _dimmed = false;
    // Another step may have changed the speed since; only this step's own goes.
    if (platform::Time::TimeScale() == DimmedTimeScale) {
        platform::Time::SetTimeScale(1.0f);
    }
    platform::Transform* overlay = _fadeScreen.get();
    for (std::size_t i = 0; i < _transformObject.size() && i < _liftedFrom.size(); ++i) {
        platform::Transform* object = _transformObject[i].get();
        // An object that has left the overlay since keeps its current parent.
        if (object != nullptr && overlay != nullptr && object->Parent() == overlay) {
            object->SetParent(_liftedFrom[i].get(), true);
        }
    }
    if (overlay != nullptr) {
        overlay->GetGameObject().SetActive(false);
    }
}

// A flow from the start, so a missing overlay or parent holds the tutorial at
// this step (logged) instead of ending its run.
platform::Task FadeScreenBehavior::Run(platform::Object& owner, FadeScreenBehavior& step, StepDone action) {
    platform::Transform* overlay = step._fadeScreen.get();
    if (overlay == nullptr) {
        throw std::runtime_error("FadeScreenBehavior has no overlay");
    }
    overlay->GetGameObject().SetActive(step._fadeActivate);
    if (step._fadeActivate) {
        step._liftedFrom.clear();
        for (const auto& lifted : step._transformObject) {
            platform::Transform* object = lifted.get();
            // The parent is read before SetParent replaces it. A missing object still adds an
            // entry, keeping both lists in step: with the second of three gone, the third's parent
            // is still at index 2.
            step._liftedFrom.emplace_back(object != nullptr ? object->Parent() : nullptr);
            if (object != nullptr) {
                object->SetParent(overlay, true);
            }
        }
        UI::JoystickOverride::Pressed = false;
        platform::Time::SetTimeScale(DimmedTimeScale);
        step._dimmed = true;
    } else {
        platform::Time::SetTimeScale(1.0f);
        for (std::size_t i = 0; i < step._transformObject.size(); ++i) {
            if (i >= step._parent.size()) {
                throw std::out_of_range("FadeScreenBehavior has no parent for lifted object " + std::to_string(i));
            }
            if (platform::Transform* object = step._transformObject[i].get()) {
                object->SetParent(step._parent[i].get(), true);
            }
        }
    }
    if (step._autoNextBehavior) {
        // Raised before the wait below, so the step goes on without anything else having to set
        // the flag.
        step._nextBehavior = true;
    }
    co_await Path::WaitFlagThenDone(owner, step._nextBehavior, std::move(action));
}

}  // namespace Implementations::Tutorials
