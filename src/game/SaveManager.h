#pragma once

#include "game/Signals.h"

#include "platform/prefs/PreferencesStore.h"
#include "platform/signals/SignalBus.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Implementations::Game {

// The game's only way into the preferences store: typed reads and writes of the
// progress keys ("CurrentLevel", "CounterLevel", "MoneyCounter", "hp", ...). It
// keeps no cache: every read asks the store (or the open Batch), every write is
// set and flushed at once (outside a Batch). Numbers are stored as locale-independent text and read back accepting
// either decimal separator; an int text reads as a float ("300" -> 300.0).
//
// Seeding rule for callers that own a start value (the vehicle's "hp" 300, the
// gun's "damage" 25 and "fireRate" 150, ...): read the key with your current
// value as the default (0 unless authored); when the result is 0, write the seed
// with SaveForceParameter and read the key again. A stored 0 is therefore
// reseeded like a missing key, and a non-zero default stands in for a missing
// key without being written. Keys without a seed are read with the default 0.
//
// A stored text that does not parse as the type asked for reads as the default,
// with one warning per key for the run; the game itself only writes texts that
// parse.
//
// A game action that reads keys and writes them back (a purchase, a level
// result, a seed) opens a Batch around the whole step: the store's write lock
// is taken when the batch opens, so what the step reads cannot change before
// its writes land; the writes are held here (reads see them at once) and reach
// the store in one commit when the outermost batch closes, so a crash leaves
// either all of the action's keys or none of them on disk.
//
// A write the store cannot make, even after waiting for another program that
// holds it, is not thrown into the game: the store stops for good
// (PreferencesStore::Failure names why), nothing later reaches the disk, and
// the run that owns the store ends at the end of its frame with that line.
// AfterCommit keeps whatever reports a saved result behind the commit.
class SaveManager {
public:
    // Holds this manager's writes until the outermost Batch closes, then sets
    // them all and commits once. Batches nest; a nested one joins the outer
    // one. An outermost batch closed by an exception drops its writes: a failed
    // action leaves nothing of itself, in memory or on disk. A batch lives
    // within one call; it is never held across a wait.
    class [[nodiscard]] Batch {
    public:
        explicit Batch(SaveManager& saveManager);
        // Commits when it closes the outermost batch, and then runs what
        // AfterCommit queued; it never throws.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SaveManager& _saveManager;
        int _uncaught;
    };

    // Stores its collaborators and calls Initialize.
    void Construct(platform::SignalBus& signalBus, platform::PreferencesStore& store);
    // Subscribes SaveParameterSignalHandler; a second call is a SignalError of the bus.
    void Initialize();

    // Stores signal.Value under signal.Key and flushes.
    void SaveParameterSignalHandler(SaveParameterSignal signal);

    // Each write sets the value's text and flushes the store before returning
    // (when the outermost Batch closes, inside one).
    void SaveForceParameter(std::string_view key, std::string_view value);
    void SaveForceParameter(std::string_view key, int value);
    void SaveForceParameter(std::string_view key, float value);

    // The stored value of the key, or defaultValue when the key is absent.
    int GetParameter(std::string_view key, int defaultValue) const;
    float GetParameter(std::string_view key, float defaultValue) const;
    std::string GetParameter(std::string_view key, std::string_view defaultValue) const;

    // Runs `then` once every write made so far is on disk: at once outside a
    // batch, after the outermost batch's commit inside one. When that commit
    // fails (or the store has stopped), `then` never runs: a line, an event or
    // a screen that reports a saved result must not outlive a lost write.
    void AfterCommit(std::function<void()> then);

private:
    // Sets without flushing; nothing calls it.
    void SavePrefs(std::string_view key, std::string_view value);

    platform::PreferencesStore& Store() const;
    std::string Read(std::string_view key, std::string_view defaultValue) const;
    void OpenBatch();
    void CloseBatch(bool failed);
    // Flushes; false when the store could not write (it has stopped).
    bool Commit();
    template <class Number>
    Number ParsedOrDefault(std::string_view key, const std::string& text, std::optional<Number> parsed,
                           Number defaultValue, std::string_view typeName) const;

    platform::SignalBus* _signalBus = nullptr;
    platform::PreferencesStore* _store = nullptr;
    int _openBatches = 0;
    // The open batch's writes in the order they were made; a key may repeat.
    std::vector<std::pair<std::string, std::string>> _batched;
    std::vector<std::function<void()>> _afterCommit;
    mutable std::set<std::string, std::less<>> _warnedKeys;
};

}  // namespace Implementations::Game
