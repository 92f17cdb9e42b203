/*
 * Reads the command line into a PlayOptions and then does one of three things: prints the
 * preferences store, validates the content pack, or plays the game. Playing settles first whether
 * a display is there, boots the game, and ticks its world until a shared stop test, a frame limit
 * or the closing window ends the run; without a window the headless runner does the ticking.
 * Failures end up as exit codes: 2 for a run refused before it starts or trouble with the
 * preferences store, 1 for the other failures handled here.
 */
#include "app/CommandLineChecks.h"
#include "app/DisplayCheck.h"
#include "app/GameApp.h"
#include "app/GameTypeRegistry.h"
#include "app/HeadlessRunner.h"
#include "app/PrefsCommand.h"
#include "app/ValidateCommand.h"

#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelReport.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/DefaultPreferencesPath.h"
#include "platform/signals/SignalBus.h"

#include "game/Signals.h"
#include "platform/prefs/PreferencesError.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

namespace {

struct PlayOptions {
    app::GameOptions game;
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    std::optional<int> untilLevelResult;
    std::optional<std::filesystem::path> screenshot;
    bool reportFrameTimes = false;
    bool autoplay = false;
};

// A CLI11 check that takes plain decimal whole numbers from `minimum` to `maximum`.
CLI::Validator WholeNumber(std::uint64_t minimum, std::uint64_t maximum = app::LargestCount) {
    // CLI11 takes an empty string from the function as acceptance and anything else as the error
    // to show. The label beside it tells in the help whether zero is allowed; it does not show the
    // maximum.
    return CLI::Validator(
        [minimum, maximum](std::string& text) { return app::WholeNumberProblem(text, minimum, maximum); },
        minimum == 0 ? "UINT" : "UINT>0");
}

const CLI::Validator NotEmpty(
    [](std::string& text) { return text.empty() ? std::string("expected a file path, not an empty text") : std::string(); },
    "PATH");

// Counts level results for --until-level-result. It subscribes once the game
// has declared the signal, which its installers do while the first scene loads.
class LevelResults {
public:
    explicit LevelResults(platform::SignalBus& bus) : _bus(bus) {}
    // Unsubscribing depends on the flag because a run can end before the signal was declared, and
    // then there is no subscription to undo.
    ~LevelResults() {
        if (_subscribed) {
            _bus.Unsubscribe<Implementations::Game::GameplayResultSignal>(*this, &LevelResults::OnResult);
        }
    }
    // Each call tries to subscribe until it succeeds, so results fired before that call are not
    // counted. The stop test in Play has to keep calling this for the limit to work.
    int Count() {
        if (!_subscribed && _bus.IsDeclared<Implementations::Game::GameplayResultSignal>()) {
            _bus.Subscribe<Implementations::Game::GameplayResultSignal>(*this, &LevelResults::OnResult);
            _subscribed = true;
        }
        return _count;
    }

private:
    void OnResult(Implementations::Game::GameplayResultSignal) { ++_count; }

    platform::SignalBus& _bus;
    bool _subscribed = false;
    int _count = 0;
};

std::filesystem::path Executable(const char* argv0) {
    std::error_code error;
    // The error-code overload keeps an unreadable /proc link from throwing; argv[0] is then made
    // absolute against the current folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

// Without a display the game can only run headless, and a headless run with
// nothing to end it and nobody playing would spin for good: refused instead.
// Otherwise the reason is said once and the run goes headless.
std::optional<app::GameOptions> DecideDisplay(const PlayOptions& options) {
    app::GameOptions game = options.game;
    if (game.headless) {
        return game;
    }
    if (const std::optional<std::string> reason = app::WhyNoDisplay()) {
        if (!options.frames && !options.untilLevelResult && !options.autoplay) {
            platform::LogError(
                "{}, so there is nothing to play on; to run without a window, give --frames N, "
                "--until-level-result N or --autoplay",
                *reason);
            return std::nullopt;
        }
        platform::LogInfo("{}; running headless", *reason);
        game.headless = true;
    }
    game.displayChecked = true;  // once is enough: the check can wait a second for a display coming up
    return game;
}

int Play(const PlayOptions& options, const std::filesystem::path& executable) {
    // Seeded before the game is built, so that random numbers drawn while it boots follow the seed
    // too.
    if (options.seed) {
        platform::Random::Seed(*options.seed);
    }
    const std::optional<app::GameOptions> gameOptions = DecideDisplay(options);
    if (!gameOptions) {
        return 2;
    }
    app::GameApp game(*gameOptions, executable);
    game.Boot();
    // Declared after the game, so it is destroyed first and can still unsubscribe from the bus it
    // got from the project.
    LevelResults results(game.Project().Resolve<platform::SignalBus>());
    // The autoplay player taps and drags like a person; its report prints a line per level.
    std::optional<Implementations::Autoplay::AutoPlayer> player;
    std::optional<Implementations::Autoplay::LevelReport> report;
    if (options.autoplay) {
        player.emplace(game.World(), game.Events());
        report.emplace(game.Project().Resolve<platform::SignalBus>(), game.Project(), game.World().GetClock(),
                       std::cout);
    }
    const auto stop = [&] {
        // Polled on each check, before the tests that can cut the expression short, so the report
        // keeps up even without a level limit. With --autoplay its count is compared with the
        // limit, otherwise the one from LevelResults: a limit of 2 stops the run once that count
        // reaches 2.
        const int reported = report ? report->Poll() : 0;
        return game.BootFailed() || game.InputFailed() || !game.StoreFailure().empty() ||
               (options.untilLevelResult && (report ? reported : results.Count()) >= *options.untilLevelResult);
    };
    std::uint64_t frames = 0;
    if (platform::WindowFrontend* window = game.Window()) {
        // In a window the game runs in real time, paced to its target frame rate.
        bool stopped = false;
        // The tests run left to right. With --frames 3 the loop ticks at 0, 1 and 2 and then
        // leaves at the frame limit before stop() is asked, so `stopped` stays false; it is true
        // just when the stop test itself ended the loop.
        while (window->PumpEvents() && (!options.frames || frames < *options.frames) && !(stopped = stop())) {
            // The capture has to be asked for before the tick that draws the frame: with --frames
            // 100 that is when 99 are done.
            if (options.screenshot && options.frames && frames + 1 == *options.frames) {
                window->CaptureNextFrame(*options.screenshot);
            }
            game.World().Tick(window->PaceFrame());
            ++frames;
        }
        // A run that ended on its level result draws one more frame for the
        // picture: the screen the result left.
        if (options.screenshot && stopped && game.StoreFailure().empty() && !window->CaptureWritten()) {
            window->CaptureNextFrame(*options.screenshot);
            // This extra tick is not added to `frames`, so the count logged at the end leaves it
            // out.
            game.World().Tick(window->PaceFrame());
        }
        if (options.reportFrameTimes) {
            const platform::FrameTimes times = window->MeasuredFrameTimes();
            std::cout << fmt::format("frame times over {} frames: median {:.2f} ms, 99th percentile {:.2f} ms\n",
                                     times.frames, times.medianMs, times.p99Ms);
        }
        if (options.screenshot && window->CaptureWritten() != true) {
            platform::LogError("the screenshot {} was not written", options.screenshot->string());
            return 1;
        }
    } else if (options.screenshot) {
        // Returns before a single frame is ticked, since no picture could come of the run.
        platform::LogError("--screenshot needs a window, and there is none; nothing was written");
        return 1;
    } else {
        // The runner gets the same stop test as the window loop, so level results and failures end
        // both kinds of run alike.
        frames = app::HeadlessRunner(game.World()).Run(options.frames, stop);
    }
    // Looked at before the boot and input failures, so a run that could not save gives 2 here even
    // if one of those happened as well.
    if (const std::string failure = game.StoreFailure(); !failure.empty()) {
        platform::LogError("The game stopped because its progress could not be saved: {}", failure);
        return 2;
    }
    if (game.BootFailed() || game.InputFailed()) {
        return 1;
    }
    platform::LogInfo("ran {} frames", frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Iron Route: drive the armoured vehicle along its route and fight through every level."};
    cli.set_version_flag("--version", std::string("ironroute ") + IRONROUTE_VERSION);
    PlayOptions play;
    std::optional<std::filesystem::path> content;
    std::string prefs;
    cli.add_option("--content", content, "The content pack folder (default: found beside the game)");
    cli.add_option("--prefs", prefs, "Preferences store file (default: the user's data folder)");
    CLI::Option* framesOption = cli.add_option("--frames", play.frames, "Stop after this many frames");
    cli.add_option("--seed", play.seed, "Seed the game's random numbers");
    cli.add_flag("--headless", play.game.headless, "Run without a window or sound device at a fixed 60 Hz");
    cli.add_flag("--fresh", play.game.fresh, "Start from an empty preferences store");
    cli.add_option("--trace", play.game.trace, "Write one JSON line per fired signal to this file");
    CLI::Option* inputOption =
        cli.add_option("--input", play.game.input, "Play scripted pointer actions from this JSON file");
    cli.add_flag("--autoplay", play.autoplay, "Let the game play itself through the touch screen, like a player")
        ->excludes(inputOption);
    cli.add_flag("--fps", play.game.showFps, "Show the frame-rate overlay from the start (F2 switches it)");
    // The upper bound is int's largest value because the count is stored and compared as an int.
    cli.add_option("--until-level-result", play.untilLevelResult, "Stop after this many level results")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    CLI::Option* untilOption = cli.get_option("--until-level-result");
    cli.add_option("--screenshot", play.screenshot,
                   "Write the window's last frame to this PNG file (with --frames or --until-level-result)")
        ->check([](const std::string& text) { return app::ScreenshotPathProblem(text); });
    cli.add_flag("--report-frame-times", play.reportFrameTimes, "Print the median and 99th percentile frame time");
    // CLI11 runs the check before this callback, so the text stored here has already parsed to a
    // size within the bounds.
    cli.add_option_function<std::string>(
           "--window",
           [&](const std::string& text) { play.game.window.size = platform::ParseWindowSize(text); },
           "The window's size as WIDTHxHEIGHT (default: fitted to the display)")
        ->check([](const std::string& text) {
            const std::optional<platform::WindowSize> size = platform::ParseWindowSize(text);
            const auto fits = [](int side) { return side >= app::SmallestWindowSide && side <= app::LargestWindowSide; };
            return size && fits(size->width) && fits(size->height)
                       ? std::string()
                       : fmt::format("expected WIDTHxHEIGHT with each side from {} to {}, such as 720x1280",
                                     app::SmallestWindowSide, app::LargestWindowSide);
        });
    CLI::App* validate = cli.add_subcommand("validate", "Check every file of the content pack and report each problem");
    // Writes to the same variable as the top-level --content, so the folder may stand before or
    // after `validate`. The --prefs option of `prefs` works the same way.
    validate->add_option("--content", content, "The content pack folder");
    CLI::App* prefsCommand = cli.add_subcommand("prefs", "Print the preferences store as one JSON object");
    prefsCommand->add_option("--prefs", prefs, "Preferences store file");
    // Bad values are refused before anything starts, each with one short line.
    cli.get_option("--prefs")->check(NotEmpty);
    prefsCommand->get_option("--prefs")->check(NotEmpty);
    cli.get_option("--frames")->check(WholeNumber(1));
    cli.get_option("--seed")->check(WholeNumber(0));
    cli.get_option("--input")->check(CLI::ExistingFile);
    // The macro returns from main on --help, --version or a bad value, so the code below sees only
    // options that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    if (play.screenshot && !*framesOption && !*untilOption) {
        std::cerr << "--screenshot needs --frames N or --until-level-result N: the picture is of the run's last frame\n";
        return 2;
    }

    const std::filesystem::path executable = Executable(argv[0]);
    // The specific handlers stand before the one for std::exception, which would otherwise take
    // what derives from it and lose the line per issue and the separate exit code 2.
    try {
        app::RegisterAllTypes();
        if (*prefsCommand) {
            // An empty `prefs` means the option was not given, since NotEmpty refuses an empty
            // text on the command line.
            return app::PrintPreferences(
                prefs.empty() ? platform::DefaultPreferencesPath() : std::filesystem::path(prefs), std::cout);
        }
        if (*validate) {
            return app::RunValidate(platform::FindContentRoot(content, executable), std::cout, std::cerr);
        }
        play.game.content = content;
        play.game.prefs = prefs;
        return Play(play, executable);
    } catch (const platform::ContentError& error) {
        for (const platform::ContentIssue& issue : error.Issues()) {
            platform::LogError("{}", issue.Text());
        }
        return 1;
    } catch (const platform::PreferencesError& error) {
        platform::LogError("{}", error.what());
        return 2;
    } catch (const std::exception& error) {
        platform::LogError("Iron Route stopped: {}", error.what());
        return 1;
    }
}
