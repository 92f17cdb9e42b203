#include "app/HeadlessRunner.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/prefs/DefaultPreferencesPath.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/SqlitePreferencesStore.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct Options {
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string prefs;
    bool headless = false;
};

int Play(const Options& options) {
    if (options.seed) {
        platform::Random::Seed(*options.seed);
    }
    const std::filesystem::path prefsPath =
        options.prefs.empty() ? platform::DefaultPreferencesPath() : std::filesystem::path(options.prefs);
    auto store = platform::SqlitePreferencesStore::Open(prefsPath);

    platform::World world;
    // There is no window frontend yet: every run is headless.
    app::HeadlessRunner runner(world);
    const std::uint64_t frames = runner.Run(options.frames);
    platform::LogInfo("ran {} frames", frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Iron Route: drive the armoured vehicle along its route and fight through every level."};
    cli.set_version_flag("--version", std::string("ironroute ") + IRONROUTE_VERSION);
    Options options;
    cli.add_option("--frames", options.frames, "Stop after this many frames");
    cli.add_option("--seed", options.seed, "Seed the game's random numbers");
    cli.add_option("--prefs", options.prefs, "Preferences store file (default: the user's data folder)");
    cli.add_flag("--headless", options.headless, "Run without a window at a fixed 60 Hz");
    CLI11_PARSE(cli, argc, argv);

    try {
        return Play(options);
    } catch (const platform::PreferencesError& error) {
        platform::LogError("{}", error.what());
        return 2;
    } catch (const std::exception& error) {
        platform::LogError("Iron Route stopped: {}", error.what());
        return 1;
    }
}
