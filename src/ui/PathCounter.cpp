/*
 * Shows route progress on a slider and, at Start, switches on the marks that belong to the stored
 * level. Construct should come before Start, because the level number is read through the save
 * manager it supplies.
 */
#include "ui/PathCounter.h"

#include "game/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/signals/SignalBus.h"

#include <fmt/format.h>

namespace Implementations::UI {

using Implementations::Game::PathCounterSignal;

void PathCounter::Construct(platform::SignalBus& signalBus, Implementations::Game::SaveManager& saveManager) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _signalBus->Subscribe<PathCounterSignal>(*this, &PathCounter::UpdateSliderValue);
}

void PathCounter::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<PathCounterSignal>(*this, &PathCounter::UpdateSliderValue);
    }
}

void PathCounter::Start() {
    // Without a save manager the level counts as 0, the same as when nothing is stored.
    const int level = _saveManager != nullptr ? _saveManager->GetParameter(CurrentLevelKey, 0) : 0;
    // Must match the authored keys of _spots exactly, including the space: a stored 3 looks up
    // "Level 3".
    const std::string key = fmt::format("Level {0}", level);
    // Null covers both a level without an entry and an entry whose object is gone; either way only
    // the warning follows and the bar itself keeps working.
    if (platform::GameObject* spots = GetSpots(key)) {
        spots->SetActive(true);
    } else {
        platform::LogWarning("{} has no fight-spot marks for \"{}\"; the progress bar shows none", DebugName(), key);
    }
}

platform::GameObject* PathCounter::GetSpots(const std::string& key) const {
    const auto found = _spots.find(key);
    return found != _spots.end() ? found->second.get() : nullptr;
}

void PathCounter::UpdateSliderValue(PathCounterSignal signal) {
    platform::Slider* slider = _pathSlider.get();
    if (slider == nullptr) {
        _missingSlider.Report(*this, "no progress slider (_pathSlider)");
        return;
    }
    slider->SetValue(signal.pathCount);
}

void PathCounter::CheckContent(platform::ContentChecks& checks) const {
    if (!_pathSlider.alive()) {
        checks.Problem("_pathSlider", "no progress slider");
    }
    // Checks the entries that exist; a level with no entry at all shows up only in the warning
    // from Start.
    for (const auto& [level, spots] : _spots) {
        if (!spots.alive()) {
            checks.Problem("_spots", "no marks object for \"" + level + "\"");
        }
    }
}

}  // namespace Implementations::UI
