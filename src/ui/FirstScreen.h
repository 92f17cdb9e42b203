#pragma once

#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string_view>

namespace Implementations::Game {
class ILevelFlow;
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::UI {

// The start screen of the first scene: starts the level stored in
// "CurrentLevel" when its scene starts, unless the level-select panel is
// shown, and records the number of levels. The panel loads any level by
// number, through level buttons or a number typed into its field.
class FirstScreen final : public platform::Component {
public:
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view LevelCount = "LevelCount";

    static void Describe(platform::TypeSchema<FirstScreen>& schema) {
        schema.Field("_cheatPanel", &FirstScreen::_cheatPanel)
            .Field("_field", &FirstScreen::_field)
            .Field("_textLevels", &FirstScreen::_textLevels)
            .Field("_levelCount", &FirstScreen::_levelCount)
            .Method("LoadLevel", static_cast<void (FirstScreen::*)(int)>(&FirstScreen::LoadLevel))
            .Method("LoadLevelFromField", static_cast<void (FirstScreen::*)()>(&FirstScreen::LoadLevel));
    }

    void Construct(Implementations::Game::ILevelFlow& levelFlow, Implementations::Game::SaveManager& saveManager);
    // Starts the stored level unless the panel is active, then writes
    // "LevelCount" and shows "levels 1-{0}".
    void Start() override;

    // A level button: stores `levelName` as "CurrentLevel", then loads it.
    void LoadLevel(int levelName);
    // The panel's confirm button: loads the level typed into the field when it
    // is a whole base-10 number in 1.._levelCount; anything else changes nothing.
    void LoadLevel();

    // The level number `text` names: the whole text as a base-10 int (an
    // optional sign, digits only, no spaces), or none when it is not one or
    // does not fit an int.
    static std::optional<int> ParseLevelNumber(std::string_view text);

private:
    void StartLevel();

    platform::Handle<platform::GameObject> _cheatPanel;
    platform::Handle<platform::InputField> _field;
    platform::Handle<platform::Text> _textLevels;
    int _levelCount = 0;
    Implementations::Game::ILevelFlow* _levelFlow = nullptr;
    Implementations::Game::SaveManager* _saveManager = nullptr;
    int _currentLevel = 0;
};

}  // namespace Implementations::UI
