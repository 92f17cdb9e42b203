/*
 * Chooses the level to run and passes the choice on through the save store: LoadCurrentLevel takes
 * no argument, so "CurrentLevel" has to be written before it is called. Start uses the stored
 * level, while the two LoadLevel forms take a button's number or typed text. Construct must come
 * before Start, which uses both services directly.
 */
#include "ui/FirstScreen.h"

#include "game/ILevelFlow.h"
#include "game/SaveManager.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

namespace Implementations::UI {

void FirstScreen::Construct(Implementations::Game::ILevelFlow& levelFlow,
                            Implementations::Game::SaveManager& saveManager) {
    _levelFlow = &levelFlow;
    _saveManager = &saveManager;
}

void FirstScreen::Start() {
    const platform::GameObject* panel = _cheatPanel.get();
    // A panel that is itself active under an inactive parent counts as hidden, as does a missing
    // one, and the level starts.
    if (panel == nullptr || !panel->ActiveInHierarchy()) {
        StartLevel();
    }
    _saveManager->SaveForceParameter(LevelCount, _levelCount);
    if (platform::Text* label = _textLevels.get()) {
        label->SetText(fmt::format("levels 1-{}", _levelCount));
    }
}

void FirstScreen::StartLevel() {
    _currentLevel = _saveManager->GetParameter(CurrentLevelKey, _currentLevel);
    // The fallback passed above is 0, so a first run with nothing stored lands here and level 1 is
    // stored before loading.
    if (_currentLevel == 0) {
        _saveManager->SaveForceParameter(CurrentLevelKey, 1);
    }
    _levelFlow->LoadCurrentLevel();
}

void FirstScreen::LoadLevel(int levelName) {
    _saveManager->SaveForceParameter(CurrentLevelKey, levelName);
    _levelFlow->LoadCurrentLevel();
}

void FirstScreen::LoadLevel() {
    const platform::InputField* field = _field.get();
    if (field == nullptr) {
        return;
    }
    const std::optional<int> level = ParseLevelNumber(field->GetText());
    // With _levelCount at 20, "1" and "20" load, while "0", "21" and unreadable text leave the
    // store as it was.
    if (!level || *level < 1 || *level > _levelCount) {
        return;
    }
    LoadLevel(*level);
}

std::optional<int> FirstScreen::ParseLevelNumber(std::string_view text) {
    // from_chars refuses a leading '+', which a typed number may carry.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // from_chars stops at the first non-digit without an error: "12a" yields 12 with stop at the
    // 'a', so only the comparison with end refuses it. A number too large for int comes back as an
    // error instead.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Implementations::UI
