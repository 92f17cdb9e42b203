/*
 * Tests input scripts in two stages: parsing JSON into a list of timed actions, with errors that
 * point to the faulty place, and playing that list into an event system. The playing tests never
 * call the player to advance it; running frames of the test world does that, so each check sits
 * between two action times. Results are seen through button listeners, pointer recorders and the
 * event system's own pointer state.
 */
#include "platform/ui/ScriptedInput.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "PointerRecorder.h"
#include "UiFixture.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ui_tests {
namespace {

using platform::InputAction;
using platform::InputScript;
using platform::InputScriptError;
using Strings = std::vector<std::string>;

// Gives the message of a rejected script. The fallback text matches none of the expected messages,
// so a script that is wrongly accepted fails the comparison. Exceptions of another type are not
// caught and fail the test themselves.
std::string ErrorOf(const std::string& json) {
    try {
        InputScript::Parse(json, "input.json");
    } catch (const InputScriptError& error) {
        return error.what();
    }
    return "no error";
}

TEST(InputScript, ReadsEveryActionInTimeOrder) {
    const InputScript script = InputScript::Parse(R"({"actions": [
        {"atMs": 3500, "release": true},
        {"atMs": 1000, "down": [10, 20.5]},
        {"atMs": 2000, "click": "Play", "pointer": 2},
        {"atMs": 1000, "move": [30, 40]}
    ]})");
    // The list is sorted by time and not kept as written: the release at 3500 ms stands first in
    // the file and comes out last, while the two actions at 1000 ms stay in the order down, move.
    const auto& actions = script.Actions();
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].kind, InputAction::Kind::Down);
    EXPECT_FLOAT_EQ(actions[0].position.y, 20.5f);
    EXPECT_EQ(actions[1].kind, InputAction::Kind::Move) << "equal times keep the file's order";
    EXPECT_EQ(actions[2].objectName, "Play");
    EXPECT_EQ(actions[2].pointerId, 2);
    EXPECT_EQ(actions[3].kind, InputAction::Kind::Release);
}

TEST(InputScript, BadScriptsNameTheFileAndThePlace) {
    // A message gives the file name, then the path to the faulty value with list positions counted
    // from 0, so /actions/1/move is the move of the second action. A drag beside an up is reported
    // as an unknown field, not as two actions in one.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"actions\": [", "input.json: not valid JSON"},
        {"[]", "input.json: expected an object with an \"actions\" list"},
        {R"({"actions": [], "speed": 2})", "input.json: /speed: unknown field \"speed\""},
        {R"({"actions": [{"down": [1, 2]}]})", "input.json: /actions/0: missing \"atMs\""},
        {R"({"actions": [{"atMs": -5, "up": [1, 2]}]})",
         "input.json: /actions/0/atMs: expected a number of milliseconds, at least 0"},
        {R"({"actions": [{"atMs": 0}]})",
         "input.json: /actions/0: an action needs one of down, move, up, click, hold, release"},
        {R"({"actions": [{"atMs": 0, "down": [1, 2], "up": [1, 2]}]})",
         "input.json: /actions/0: an action has exactly one of down, move, up, click, hold, release"},
        {R"({"actions": [{"atMs": 0, "tap": [1, 2]}]})", "input.json: /actions/0: unknown field \"tap\""},
        {R"({"actions": [{"atMs": 0, "up": [1, 2]}, {"atMs": 0, "move": [1]}]})",
         "input.json: /actions/1/move: expected a screen position [x, y]"},
        {R"({"actions": [{"atMs": 0, "click": 7}]})", "input.json: /actions/0/click: expected the name of an object"},
        {R"({"actions": [{"atMs": 0, "release": false}]})", "input.json: /actions/0/release: expected true"},
        {R"({"actions": [{"atMs": 0, "hold": [1, 2], "pointer": "one"}]})",
         "input.json: /actions/0/pointer: expected a whole number"},
        {R"({"actions": [{"atMs": 0, "drag": {"from": [1, 2], "to": [3]}}]})",
         "input.json: /actions/0/drag/to: expected a screen position [x, y]"},
        {R"({"actions": [{"atMs": 0, "drag": {"from": [1, 2], "to": [3, 4], "frames": 0}}]})",
         "input.json: /actions/0/drag/frames: expected a whole number of frames from 1 to 100000"},
        {R"({"actions": [{"atMs": 0, "drag": {"from": [1, 2], "to": [3, 4], "frames": 2}, "up": [1, 2]}]})",
         "input.json: /actions/0: unknown field \"up\""},
    };
    for (const auto& c : cases) {
        // Starts with: the JSON parser adds where it stopped reading.
        EXPECT_EQ(ErrorOf(c.json).rfind(c.message, 0), 0u) << ErrorOf(c.json);
    }
    // The game's own words, not the JSON library's exception tags.
    for (const char* json : {"{\"actions\": [", R"({"actions": [{"atMs": 1e999, "up": [1, 2]}]})"}) {
        // The number 1e999 is well-formed but too large for a double, so it must be reported as
        // invalid JSON in the same wording as a cut-off text.
        EXPECT_EQ(ErrorOf(json).find("json.exception"), std::string::npos) << ErrorOf(json);
        EXPECT_EQ(ErrorOf(json).rfind("input.json: not valid JSON (", 0), 0u) << ErrorOf(json);
    }
}

TEST(InputScript, LoadsFilesAndReportsMissingOnes) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ui_tests_input.json";
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before it is loaded.
    std::ofstream(file) << R"({"actions": [{"atMs": 5, "hold": [1, 2]}]})";
    EXPECT_EQ(InputScript::Load(file).Actions().size(), 1u);
    // Removing the file lets the same path serve as the missing one below.
    std::filesystem::remove(file);
    try {
        InputScript::Load(file);
        ADD_FAILURE() << "a missing file loads";
    } catch (const InputScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot open the input script"), std::string::npos);
    }
    try {
        // The path exists, so this needs an answer of its own and not the one for a file that
        // cannot be opened.
        InputScript::Load(std::filesystem::temp_directory_path());
        ADD_FAILURE() << "a folder loads";
    } catch (const InputScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("is a folder"), std::string::npos) << error.what();
    }
}

class ScriptedInputTest : public UiFixture {
protected:
    // Shared between the test and the player, so a test can ask for pointer state that the script
    // caused.
    platform::EventSystem events{test.world};
};

TEST_F(ScriptedInputTest, ClicksTheActiveButtonOfThatName) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    // An inactive object of the same name comes first and is passed over.
    platform::GameObject& hidden = MakeImage(canvas, "Play", {0, 0}, {100, 100}).GetGameObject();
    // The hidden object gets a button too, so being inactive is the one reason to pass it over.
    hidden.AddComponent<platform::Button>();
    hidden.SetActive(false);
    platform::GameObject& play = MakeImage(canvas, "Play", {400, 800}, {200, 100}).GetGameObject();
    int clicks = 0;
    play.AddComponent<platform::Button>().AddListener([&] { ++clicks; });

    platform::ScriptedInput input(test.world, events,
                                  InputScript::Parse(R"({"actions": [{"atMs": 500, "click": "Play"}]})"));
    // The two runs stop at 450 and 550 ms, either side of the action at 500.
    test.RunFor(0.45);
    EXPECT_EQ(clicks, 0) << "not before its time";
    test.RunFor(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input.Finished());
    // Runs well past the end to show that a finished script does not repeat its click.
    test.RunFor(1.0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptedInputTest, MissingButtonIsLoggedAndTheScriptGoesOn) {
    testing_support::LogCapture logs;
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    MakeImage(canvas, "Pad", {0, 0}, {100, 100}).GetGameObject().AddComponent<PointerRecorder>(log);
    platform::ScriptedInput input(test.world, events, InputScript::Parse(R"({"actions": [
        {"atMs": 0, "click": "Nowhere"}, {"atMs": 0, "down": [50, 50]}]})"));
    // Both actions are due at 0 ms, so one frame has to report the failed click and still perform
    // the press after it.
    test.Frames(1);
    EXPECT_EQ(logs.Errors(), Strings{"scripted input at 0 ms: no active button on an object named 'Nowhere'"});
    EXPECT_EQ(log, Strings{"Pad:down"});
    EXPECT_TRUE(input.Failed()) << "the runner ends such a run as failed";
}

TEST_F(ScriptedInputTest, PlaysADragAndAHoldWithRelease) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    auto& stick = MakeImage(canvas, "Stick", {0, 0}, {500, 500}).GetGameObject().AddComponent<PointerRecorder>(log);
    platform::ScriptedInput input(test.world, events, InputScript::Parse(R"({"actions": [
        {"atMs": 100, "down": [100, 100]},
        {"atMs": 150, "move": [150, 120]},
        {"atMs": 200, "move": [200, 140]},
        {"atMs": 250, "up": [200, 140]},
        {"atMs": 400, "hold": [300, 300]},
        {"atMs": 600, "release": true}
    ]})"));

    // Stops at 300 ms, after the lift at 250 and before the hold at 400. The first move covers
    // about 54 pixels, enough to begin a drag, and the lift is still over the stick, so a click
    // comes before the end of the drag.
    test.RunFor(0.3);
    EXPECT_EQ(log, (Strings{"Stick:down", "Stick:beginDrag", "Stick:drag", "Stick:drag", "Stick:up",
                            "Stick:click", "Stick:endDrag"}));
    log.clear();
    // Now at 500 ms, between the hold and its release. A hold presses and then waits, so a single
    // down is logged.
    test.RunFor(0.2);
    EXPECT_EQ(log, Strings{"Stick:down"});
    EXPECT_TRUE(events.IsPointerDown(0));
    test.RunFor(0.2);
    // The log was not cleared after the hold, so its down still leads the list. Nothing moved in
    // between, hence no drag events.
    EXPECT_EQ(log, (Strings{"Stick:down", "Stick:up", "Stick:click"}));
    // The release action gives no position, so the lift has to use the pointer's last one.
    EXPECT_FLOAT_EQ(stick.last.position.x, 300) << "released where it was held";
}

TEST_F(ScriptedInputTest, ADragMovesOncePerFrameToItsEndAndStaysPressed) {
    platform::GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
    Strings log;
    auto& stick = MakeImage(canvas, "Stick", {0, 0}, {500, 500}).GetGameObject().AddComponent<PointerRecorder>(log);
    platform::ScriptedInput input(test.world, events, InputScript::Parse(R"({"actions": [
        {"atMs": 0, "drag": {"from": [100, 100], "to": [400, 100], "frames": 10}, "pointer": 2},
        {"atMs": 500, "release": true, "pointer": 2}
    ]})"));
    test.Frames(6);
    EXPECT_TRUE(events.IsPointerDown(2));
    // A step is (400 - 100) / 10 = 30 pixels. Six frames give 280, which means the first step
    // falls in the same frame as the press.
    EXPECT_NEAR(events.PointerPosition(2)->x, 100 + 30 * 6, 1e-3f) << "one tenth of the way per frame";
    test.Frames(10);
    // Compared exactly: the last step must land on the end point without rounding left over, and
    // the six frames after it must not carry the pointer further.
    EXPECT_EQ(events.PointerPosition(2)->x, 400.0f);
    EXPECT_TRUE(events.IsPointerDown(2)) << "the finger stays down at the end";
    // Carries the run past 500 ms, where the release for pointer 2 is due. It must name the same
    // pointer id as the drag to lift it.
    test.RunFor(0.5);
    EXPECT_FALSE(events.IsPointerDown(2));
    EXPECT_EQ(stick.last.position, platform::Vector2(400, 100));
}

}  // namespace
}  // namespace ui_tests
