#pragma once

// The game as the benches play it: booted headless on a fresh store with
// seed 1 and played by the autoplay player, with the signals a bench waits
// for followed once the game has declared them.

#include "autoplay/AutoPlayer.h"

#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "game/Signals.h"

#include "platform/core/Random.h"
#include "platform/signals/SignalBus.h"
#include "support/TempFolder.h"

#include <memory>

namespace bench_support {

// Counts level results and knows whether a fight runs.
class FightWatch {
public:
    explicit FightWatch(platform::SignalBus& bus) : _bus(bus) {}
    ~FightWatch() {
        if (_subscribed) {
            _bus.Unsubscribe<Implementations::Game::GameplayResultSignal>(*this, &FightWatch::OnResult);
            _bus.Unsubscribe<Implementations::Game::StartFightSignal>(*this, &FightWatch::OnFight);
        }
    }
    FightWatch(const FightWatch&) = delete;
    FightWatch& operator=(const FightWatch&) = delete;

    void Poll() {
        if (!_subscribed && _bus.IsDeclared<Implementations::Game::GameplayResultSignal>() &&
            _bus.IsDeclared<Implementations::Game::StartFightSignal>()) {
            _bus.Subscribe<Implementations::Game::GameplayResultSignal>(*this, &FightWatch::OnResult);
            _bus.Subscribe<Implementations::Game::StartFightSignal>(*this, &FightWatch::OnFight);
            _subscribed = true;
        }
    }
    int results = 0;
    bool fighting = false;

private:
    void OnResult(Implementations::Game::GameplayResultSignal) { ++results; }
    void OnFight(Implementations::Game::StartFightSignal signal) { fighting = !signal.endFight; }

    platform::SignalBus& _bus;
    bool _subscribed = false;
};

struct AutoplayedGame {
    AutoplayedGame() {
        app::RegisterAllTypes();
        platform::Random::Seed(1);
        app::GameOptions options;
        options.content = IRONROUTE_SOURCE_CONTENT_DIR;
        options.prefs = data / "prefs.sqlite3";
        options.fresh = true;
        options.headless = true;
        game = std::make_unique<app::GameApp>(options, IRONROUTE_SOURCE_CONTENT_DIR);
        game->Boot();
        player = std::make_unique<Implementations::Autoplay::AutoPlayer>(game->World(), game->Events());
        watch = std::make_unique<FightWatch>(Bus());
    }

    platform::SignalBus& Bus() const { return game->Project().Resolve<platform::SignalBus>(); }

    // One 60 Hz frame.
    void Tick() {
        game->World().Tick(1.0f / 60);
        watch->Poll();
    }

    testing_support::TempFolder data;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<Implementations::Autoplay::AutoPlayer> player;
    std::unique_ptr<FightWatch> watch;
};

}  // namespace bench_support
