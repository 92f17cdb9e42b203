/*
 * Listens to the game's signals and writes one line per finished level. Poll makes the
 * subscriptions, after which the start signal resets the tallies, kill shots add to them and the
 * result signal formats the line. The counter Poll returns moves only in the commit callback, so
 * it can lag behind the result signal.
 */
#include "autoplay/LevelReport.h"

#include "platform/core/Clock.h"
#include "platform/di/Container.h"

#include "game/SaveManager.h"
#include "platform/signals/SignalBus.h"

#include <fmt/format.h>

#include <utility>

namespace Implementations::Autoplay {

LevelReport::LevelReport(platform::SignalBus& bus, platform::Container& project, const platform::Clock& clock,
                         std::ostream& out)
    : _bus(bus), _project(project), _clock(clock), _out(out) {}

LevelReport::~LevelReport() {
    if (_subscribed) {
        _bus.Unsubscribe<Game::LevelStartedSignal>(*this, &LevelReport::OnStarted);
        _bus.Unsubscribe<Game::AimShotSignal>(*this, &LevelReport::OnShot);
        _bus.Unsubscribe<Game::GameplayResultSignal>(*this, &LevelReport::OnResult);
    }
}

int LevelReport::Poll() {
    // The save manager is looked up last, once all three signals are declared, and must be found
    // before subscribing: the handlers use `_save` without a null test.
    if (!_subscribed && _bus.IsDeclared<Game::LevelStartedSignal>() && _bus.IsDeclared<Game::AimShotSignal>() &&
        _bus.IsDeclared<Game::GameplayResultSignal>() && (_save = _project.TryResolve<Game::SaveManager>()) != nullptr) {
        _bus.Subscribe<Game::LevelStartedSignal>(*this, &LevelReport::OnStarted);
        _bus.Subscribe<Game::AimShotSignal>(*this, &LevelReport::OnShot);
        _bus.Subscribe<Game::GameplayResultSignal>(*this, &LevelReport::OnResult);
        _subscribed = true;
    }
    return _results;
}

void LevelReport::OnStarted(Game::LevelStartedSignal) {
    // Kept from the start, so the result line names the level that was begun even if the stored
    // value has changed by then.
    _level = Read("CurrentLevel", 1);
    _kills = 0;
    _startedAt = _clock.time;
}

void LevelReport::OnShot(Game::AimShotSignal signal) {
    if (signal.State == Game::AimShotSignal::ShootResult::Kill) {
        ++_kills;
    }
}

void LevelReport::OnResult(Game::GameplayResultSignal signal) {
    // Read now, while the result's writes are visible; printed and counted
    // only once they are on disk, so a printed "banked" survives a kill.
    std::string line = fmt::format("level {}: {} in {:.1f} s, {} kills, {} money earned, {} banked", _level,
                                   signal.isCompleted ? "won" : "lost", _clock.time - _startedAt, _kills,
                                   Read("MoneyPull", 0), Read("MoneyCounter", 0));
    // The finished text moves into the callback, so a level starting before the commit cannot
    // alter its kills or time.
    _save->AfterCommit([this, line = std::move(line)] {
        ++_results;
        _lastLine = line;
        _out << _lastLine << '\n' << std::flush;
    });
}

int LevelReport::Read(const char* key, int fallback) const { return _save->GetParameter(key, fallback); }

}  // namespace Implementations::Autoplay
