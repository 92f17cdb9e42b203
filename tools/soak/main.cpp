// The soak: the autoplay player plays level after level headless in one
// process, and after each result this prints the level's line, the process's
// resident memory and the sizes of what a leak would grow: the asset pools'
// idle instances, the live objects of every scene, the physics world and the
// waiting flows. After the first pass through the level table every figure
// should stay flat.
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"

#include "assets/AddressableInstantiateProvider.h"
#include "assets/ObjectInstantiateProvider.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelReport.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/signals/SignalBus.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Resident memory of this process in KiB, from /proc/self/status.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The value follows the six-character label, so substr(6) drops "VmRSS:" and stol skips
        // the blanks and stops at the unit: "VmRSS:    2048 kB" gives 2048.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    // Reached when no such line exists. Where the file can't be opened, getline fails at once and
    // the loop body never runs, so -1 marks an unknown size rather than an empty one.
    return -1;
}

// Inactive objects are counted in both fields, so the active ones are all minus inactive.
struct Objects {
    std::size_t all = 0;
    std::size_t inactive = 0;
};

// Walks the object and its whole subtree, adding to the caller's tally instead of returning one,
// so Measure can gather every root of every scene in a single Objects. A root with two childless
// children adds 3 to all.
void Count(const platform::GameObject& object, Objects& objects) {
    ++objects.all;
    objects.inactive += object.ActiveInHierarchy() ? 0 : 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Count(object.Child(i), objects);
    }
}

struct Figures {
    long rssKiB = 0;
    std::size_t pooled = 0;
    Objects objects;
    std::size_t scenes = 0;
    std::size_t bodies = 0;
    std::size_t colliders = 0;
    std::size_t flows = 0;
};

Figures Measure(app::GameApp& game) {
    Figures figures;
    figures.rssKiB = ResidentKiB();
    // Both pools add to one sum, and a provider that doesn't resolve adds nothing. A rise in
    // pooled therefore doesn't tell which pool grew.
    if (auto* provider = game.Project().TryResolve<Implementations::Assets::AddressableInstantiateProvider>()) {
        figures.pooled += provider->IdleTotal();
    }
    if (auto* provider = game.Project().TryResolve<Implementations::Assets::ObjectInstantiateProvider>()) {
        figures.pooled += provider->IdleTotal();
    }
    for (const auto& scene : game.World().Scenes()) {
        ++figures.scenes;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Count(scene->Root(i), figures.objects);
        }
    }
    figures.bodies = game.Physics().BodyCount();
    figures.colliders = game.Physics().ColliderCount();
    figures.flows = game.World().Tasks().WaitingCount();
    return figures;
}

std::string Describe(const Figures& f) {
    return fmt::format("rss {} KiB, pooled {}, objects {} ({} inactive), scenes {}, bodies {}, colliders {}, flows {}",
                       f.rssKiB, f.pooled, f.objects.all, f.objects.inactive, f.scenes, f.bodies, f.colliders,
                       f.flows);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays level after level with the autoplay player, headless, and prints memory and pool sizes"};
    int levels = 100;
    std::uint64_t seed = 1;
    std::filesystem::path content = IRONROUTE_SOURCE_CONTENT_DIR;
    std::filesystem::path prefs;
    int levelTable = 6;
    cli.add_option("--levels", levels, "Level results to play")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed the game's random numbers");
    cli.add_option("--content", content, "The content pack folder");
    cli.add_option("--prefs", prefs, "Preferences store file (default: a fresh one in the temp folder)")->required();
    cli.add_option("--level-table", levelTable, "Levels in one pass through the level table")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    app::RegisterAllTypes();
    // Seeded before the game is built and booted, so that random draws made during start-up follow
    // the seed too.
    platform::Random::Seed(seed);
    app::GameOptions options;
    options.content = content;
    options.prefs = prefs;
    options.fresh = true;
    options.headless = true;
    app::GameApp game(options, content);
    game.Boot();
    Implementations::Autoplay::AutoPlayer player(game.World(), game.Events());
    // The report gets this stream instead of std::cout, because the loop prints each result line
    // itself, joined with the figures. It is declared first so that it outlives the report.
    std::ostringstream lines;
    Implementations::Autoplay::LevelReport report(game.Project().Resolve<platform::SignalBus>(), game.Project(),
                                                  game.World().GetClock(), lines);

    // A level that takes longer than this has stalled.
    constexpr int MaxLevelFrames = 60 * 60 * 10;
    const auto start = std::chrono::steady_clock::now();
    Figures firstPass;
    int played = 0;
    int won = 0;
    int framesThisLevel = 0;
    while (played < levels) {
        // Each pass advances the game by a fixed 1/60 s with no waiting, so the soak runs as fast
        // as the machine allows.
        game.World().Tick(1.0f / 60);
        if (game.BootFailed()) {
            std::cerr << "the game did not boot\n";
            return 1;
        }
        // An unchanged count means no new result: with played at 3, a Poll of 3 keeps ticking and
        // a 4 goes on to the measuring below.
        if (report.Poll() == played) {
            // The limit is 36000 ticks since the last result, ten minutes of game time whatever
            // the wall time. Tick 36001 without a result ends the run with exit code 1.
            if (++framesThisLevel > MaxLevelFrames) {
                std::cerr << fmt::format("result {} did not come within {} frames\n", played + 1, MaxLevelFrames);
                return 1;
            }
            continue;
        }
        ++played;
        framesThisLevel = 0;
        // A win is recognised only by this text in the report's line, so rewording that line would
        // leave the count at 0 without any error.
        won += report.LastLine().find(": won in ") != std::string::npos ? 1 : 0;
        const Figures now = Measure(game);
        // The baseline is taken once, at the result that completes the first pass: result 6 with
        // the default table.
        if (played == levelTable) {
            firstPass = now;
        }
        // Flushed per level so that the lines so far are kept if a long run is stopped.
        std::cout << fmt::format("{:3} {}; {}\n", played, report.LastLine(), Describe(now)) << std::flush;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Figures last = Measure(game);
    std::cout << fmt::format("{} levels ({} won) in {:.0f} s wall\n", played, won, wall);
    // With 6 levels and a table of 6 the baseline and the end are the same moment, so nothing is
    // compared. Growth is only printed; it doesn't change the exit code.
    if (played > levelTable) {
        std::cout << fmt::format("after the first pass: {}\nat the end:           {}\n", Describe(firstPass),
                                 Describe(last));
    }
    return 0;
}
