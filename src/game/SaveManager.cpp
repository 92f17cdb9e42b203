#include "game/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/prefs/NumberText.h"
#include "platform/prefs/PreferencesError.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace Implementations::Game {

// Falls back to the default when the text is not a number of the asked type, so
// a hand-edited or damaged store degrades to the seeds instead of stopping play.
// Said once per key: a key read every frame would otherwise bury the log.
template <class Number>
Number SaveManager::ParsedOrDefault(std::string_view key, const std::string& text, std::optional<Number> parsed,
                                    Number defaultValue, std::string_view typeName) const {
    if (parsed.has_value()) {
        return *parsed;
    }
    if (_warnedKeys.emplace(key).second) {
        platform::LogWarning("Preference \"{}\" holds \"{}\", which is not {}; reading it as {}", key, text,
                             typeName, defaultValue);
    }
    return defaultValue;
}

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

SaveManager::Batch::Batch(SaveManager& saveManager)
    : _saveManager(saveManager), _uncaught(std::uncaught_exceptions()) {
    _saveManager.OpenBatch();
}

SaveManager::Batch::~Batch() { _saveManager.CloseBatch(std::uncaught_exceptions() > _uncaught); }

void SaveManager::OpenBatch() {
    if (_openBatches++ > 0) {
        return;
    }
    try {
        Store().BeginUpdate();
    } catch (const platform::PreferencesError&) {
        // The store has stopped and says why; the commit at the close fails
        // the same way, so nothing is reported as saved.
    }
}

void SaveManager::CloseBatch(bool failed) {
    if (--_openBatches > 0) {
        return;
    }
    std::vector<std::pair<std::string, std::string>> writes = std::move(_batched);
    std::vector<std::function<void()>> then = std::move(_afterCommit);
    _batched.clear();
    _afterCommit.clear();
    // Unwinding from a failed action: writing here would make its first half
    // durable, and a second exception during unwinding would end the program.
    if (failed) {
        Store().CancelUpdate();
        platform::LogWarning("Dropped {} preference write(s) of an action that failed", writes.size());
        return;
    }
    for (const auto& [key, value] : writes) {
        Store().Set(key, value);
    }
    if (!Commit()) {
        return;
    }
    for (const std::function<void()>& report : then) {
        report();
    }
}

bool SaveManager::Commit() {
    try {
        Store().Flush();
        return true;
    } catch (const platform::PreferencesError&) {
        // The store keeps the failure (Failure) for the run to stop on.
        return false;
    }
}

void SaveManager::AfterCommit(std::function<void()> then) {
    if (_openBatches > 0) {
        _afterCommit.push_back(std::move(then));
    } else if (Store().Failure().empty()) {
        then();
    }
}

void SaveManager::SaveForceParameter(std::string_view key, std::string_view value) {
    if (_openBatches > 0) {
        _batched.emplace_back(key, value);
        return;
    }
    Store().Set(key, value);
    Commit();
}

void SaveManager::SaveForceParameter(std::string_view key, int value) {
    SaveForceParameter(key, platform::FormatInt(value));
}

void SaveManager::SaveForceParameter(std::string_view key, float value) {
    SaveForceParameter(key, platform::FormatFloat(value));
}

int SaveManager::GetParameter(std::string_view key, int defaultValue) const {
    const std::string text = Read(key, platform::FormatInt(defaultValue));
    return ParsedOrDefault(key, text, platform::ParseInt(text), defaultValue, "an int");
}

float SaveManager::GetParameter(std::string_view key, float defaultValue) const {
    const std::string text = Read(key, platform::FormatFloat(defaultValue));
    return ParsedOrDefault(key, text, platform::ParseFloat(text), defaultValue, "a number");
}

std::string SaveManager::GetParameter(std::string_view key, std::string_view defaultValue) const {
    return Read(key, defaultValue);
}

std::string SaveManager::Read(std::string_view key, std::string_view defaultValue) const {
    for (auto write = _batched.rbegin(); write != _batched.rend(); ++write) {
        if (write->first == key) {
            return write->second;
        }
    }
    try {
        return Store().Get(key, defaultValue);
    } catch (const platform::PreferencesError&) {
        // A store that cannot be read has stopped (Failure) and writes
        // nothing more, so the default cannot overwrite real progress.
        return std::string(defaultValue);
    }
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
