#include "game/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/prefs/NumberText.h"

#include <optional>
#include <stdexcept>

namespace Implementations::Game {
namespace {

// Falls back to the default when the text is not a number of the asked type, so
// a hand-edited or damaged store degrades to the seeds instead of stopping play.
template <class Number>
Number ParsedOrDefault(std::string_view key, const std::string& text, std::optional<Number> parsed,
                       Number defaultValue, std::string_view typeName) {
    if (parsed.has_value()) {
        return *parsed;
    }
    platform::LogWarning("Preference \"{}\" holds \"{}\", which is not {}; reading it as {}", key,
                         text, typeName, defaultValue);
    return defaultValue;
}

}  // namespace

void SaveManager::Construct(platform::SignalBus& signalBus, platform::PreferencesStore& store) {
    _signalBus = &signalBus;
    _store = &store;
    Initialize();
}

void SaveManager::Initialize() {
    if (_signalBus == nullptr) {
        throw std::logic_error(
            "SaveManager::Initialize ran before Construct; let the container inject it");
    }
    _signalBus->Subscribe<SaveParameterSignal>(*this, &SaveManager::SaveParameterSignalHandler);
}

void SaveManager::SaveParameterSignalHandler(SaveParameterSignal signal) {
    SaveForceParameter(signal.Key, signal.Value);
}

void SaveManager::SaveForceParameter(std::string_view key, std::string_view value) {
    Store().Set(key, value);
    Store().Flush();
}

void SaveManager::SaveForceParameter(std::string_view key, int value) {
    SaveForceParameter(key, platform::FormatInt(value));
}

void SaveManager::SaveForceParameter(std::string_view key, float value) {
    SaveForceParameter(key, platform::FormatFloat(value));
}

int SaveManager::GetParameter(std::string_view key, int defaultValue) const {
    const std::string text = Store().Get(key, platform::FormatInt(defaultValue));
    return ParsedOrDefault(key, text, platform::ParseInt(text), defaultValue, "an int");
}

float SaveManager::GetParameter(std::string_view key, float defaultValue) const {
    const std::string text = Store().Get(key, platform::FormatFloat(defaultValue));
    return ParsedOrDefault(key, text, platform::ParseFloat(text), defaultValue, "a number");
}

std::string SaveManager::GetParameter(std::string_view key, std::string_view defaultValue) const {
    return Store().Get(key, defaultValue);
}

void SaveManager::SavePrefs(std::string_view key, std::string_view value) {
    Store().Set(key, value);
}

platform::PreferencesStore& SaveManager::Store() const {
    if (_store == nullptr) {
        throw std::logic_error(
            "SaveManager was used before Construct; resolve it from the container");
    }
    return *_store;
}

}  // namespace Implementations::Game
