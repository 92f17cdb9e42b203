#pragma once

#include "game/Signals.h"

#include <ostream>
#include <string>

namespace platform {
class Clock;
class Container;
class SignalBus;
}  // namespace platform

namespace Implementations::Game {
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::Autoplay {

// One line per played level for the runner: the level, its result, the game
// seconds from start to result, the kills the reticle marked and the money
// the level earned and the money banked after it. It subscribes once the
// game has declared its signals (its installers do while the first scene
// loads), so call Poll every frame until then; its handlers run after the
// game's own, when the result has been banked, and a level's line is printed
// (and counted) only once its result is on disk: never for a lost write.
class LevelReport {
public:
    // The save manager is found in `project` once the game has bound it.
    LevelReport(platform::SignalBus& bus, platform::Container& project, const platform::Clock& clock,
                std::ostream& out);
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    // Subscribes when it can; returns the number of results so far.
    int Poll();
    // The line of the last result; empty before the first.
    const std::string& LastLine() const { return _lastLine; }

private:
    void OnStarted(Game::LevelStartedSignal signal);
    void OnShot(Game::AimShotSignal signal);
    void OnResult(Game::GameplayResultSignal signal);
    int Read(const char* key, int fallback) const;

    platform::SignalBus& _bus;
    platform::Container& _project;
    Game::SaveManager* _save = nullptr;
    const platform::Clock& _clock;
    std::ostream& _out;
    bool _subscribed = false;
    int _results = 0;
    int _level = 0;
    int _kills = 0;
    double _startedAt = 0.0;
    std::string _lastLine;
};

}  // namespace Implementations::Autoplay
