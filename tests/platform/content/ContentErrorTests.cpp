#include "platform/content/ContentError.h"

#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"

#include "ContentTestTypes.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace content_testing;
using testing_support::ContentFolder;
using platform::ContentError;
using platform::ContentIssue;
using platform::ContentLibrary;

// What a failed load said, one line per problem; empty when it loaded.
std::string LoadError(const ContentFolder& folder, const std::string& guid, platform::Scene& scene) {
    try {
        ContentLibrary library(folder.Root());
        library.BuildScene(guid, scene);
    } catch (const ContentError& error) {
        return error.what();
    }
    return {};
}

struct BadSnippet {
    const char* name;
    const char* objects;  // the scene's "objects" array
    const char* message;
};

class ContentErrorTest : public testing::TestWithParam<BadSnippet> {
protected:
    void SetUp() override { RegisterTestTypes(); }

    testing_support::TestWorld world;
    ContentFolder folder;
};

TEST_P(ContentErrorTest, NamesTheFileThePointerAndTheProblemAndBuildsNothing) {
    const BadSnippet& snippet = GetParam();
    folder.Add("enemy", "template", "templates/enemy.json",
               R"({"root": {"components": [{"type": "Mover"}, {"type": "Receiver", "id": "ears"}], "children": [{"id": "gun"}]}})");
    folder.List("a-sound", "sound", "sounds/a.json");
    folder.Add("level", "scene", "scenes/level.json",
               std::string(R"({"objects": [{"id": "ok", "children": [{"id": "fine"}]}, )") + snippet.objects + "]}");

    EXPECT_EQ(snippet.message, LoadError(folder, "level", world.scene));
    EXPECT_EQ(0u, world.scene.RootCount());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ContentErrorTest,
    testing::Values(
        BadSnippet{"UnknownComponentType", R"({"components": [{"type": "Ghost"}]})",
                   R"(scenes/level.json: /objects/1/components/0/type: unknown component type "Ghost")"},
        BadSnippet{"PlainTypeAsComponent", R"({"components": [{"type": "WaitStep"}]})",
                   R"(scenes/level.json: /objects/1/components/0/type: unknown component type "WaitStep")"},
        BadSnippet{"UnknownField", R"({"components": [{"type": "Mover", "_sped": 2}]})",
                   R"(scenes/level.json: /objects/1/components/0/_sped: unknown field "_sped" of Mover)"},
        BadSnippet{"UnknownObjectField", R"({"colour": "red"})",
                   R"(scenes/level.json: /objects/1/colour: unknown field "colour" of an object)"},
        BadSnippet{"UnknownEnumValue", R"({"components": [{"type": "Mover", "_direction": "Up"}]})",
                   R"(scenes/level.json: /objects/1/components/0/_direction: unknown value "Up" of enum Direction, expected one of Left, Right)"},
        BadSnippet{"UnknownAssetGuid", R"({"components": [{"type": "Runner", "screens": {"WinScreen": "nope"}}]})",
                   R"(scenes/level.json: /objects/1/components/0/screens/WinScreen: unknown GUID "nope")"},
        BadSnippet{"UnknownTemplateGuid", R"({"template": "nope"})",
                   R"(scenes/level.json: /objects/1/template: unknown GUID "nope")"},
        BadSnippet{"GuidOfAnotherKind", R"({"template": "a-sound"})",
                   R"(scenes/level.json: /objects/1/template: asset "a-sound" is a sound, not a template)"},
        BadSnippet{"UnknownReferenceId", R"({"components": [{"type": "Pointer", "target": {"ref": "ghost"}}]})",
                   R"(scenes/level.json: /objects/1/components/0/target: unknown reference id "ghost")"},
        BadSnippet{"UnregisteredMethod",
                   R"({"id": "r", "components": [{"type": "Receiver"}, {"type": "Button", "onPress": [{"target": {"ref": "r"}, "method": "Secret"}]}]})",
                   R"(scenes/level.json: /objects/1/components/1/onPress/0/target: no component of "r" has a method "Secret")"},
        BadSnippet{"MethodOfTheNamedComponent",
                   R"({"id": "r", "components": [{"type": "Receiver"}, {"type": "Button", "onPress": [{"target": {"ref": "r", "component": "Receiver"}, "method": "Fly"}]}]})",
                   R"(scenes/level.json: /objects/1/components/1/onPress/0/target: unknown method "Fly" of Receiver)"},
        BadSnippet{"WrongValueType", R"({"components": [{"type": "Mover", "_speed": "fast"}]})",
                   R"(scenes/level.json: /objects/1/components/0/_speed: expected a number, got "fast")"},
        BadSnippet{"FractionForAnInteger", R"({"components": [{"type": "Mover", "_lives": 2.5}]})",
                   R"(scenes/level.json: /objects/1/components/0/_lives: expected an integer, got 2.5)"},
        BadSnippet{"IntegerOutOfRange", R"({"components": [{"type": "Mover", "_lives": 3000000000}]})",
                   R"(scenes/level.json: /objects/1/components/0/_lives: integer 3000000000 is out of range)"},
        BadSnippet{"ShortVector", R"({"position": [1, 2]})",
                   R"(scenes/level.json: /objects/1/position: expected [x, y, z], got [1,2])"},
        BadSnippet{"BadColor", R"({"components": [{"type": "Mover", "_tint": "#12345"}]})",
                   R"(scenes/level.json: /objects/1/components/0/_tint: expected a color [r, g, b], [r, g, b, a] or "#rrggbb[aa]", got "#12345")"},
        BadSnippet{"DuplicateId", R"({"id": "fine"})", R"(scenes/level.json: /objects/1/id: duplicate id "fine")"},
        BadSnippet{"DuplicateComponentId", R"({"components": [{"type": "Mover", "id": "ok"}]})",
                   R"(scenes/level.json: /objects/1/components/0/id: duplicate id "ok")"},
        BadSnippet{"LayerOutOfRange", R"({"layer": 32})", R"(scenes/level.json: /objects/1/layer: layer 32 is outside 0..31)"},
        BadSnippet{"StepOfTheWrongBase", R"({"components": [{"type": "Runner", "_steps": [{"type": "Unrelated"}]}]})",
                   R"(scenes/level.json: /objects/1/components/0/_steps/0/type: type "Unrelated" is not a IStep)"},
        BadSnippet{"AbstractStep", R"({"components": [{"type": "Runner", "_steps": [{"type": "IStep"}]}]})",
                   R"(scenes/level.json: /objects/1/components/0/_steps/0/type: type "IStep" is abstract and cannot be authored)"},
        BadSnippet{"MissingComponent", R"({"components": [{"type": "Pointer", "mover": {"ref": "ok"}}]})",
                   R"(scenes/level.json: /objects/1/components/0/mover: object "ok" has no Mover component)"},
        BadSnippet{"AmbiguousComponent",
                   R"({"id": "two", "components": [{"type": "Mover"}, {"type": "FastMover"}, {"type": "Pointer", "mover": {"ref": "two"}}]})",
                   R"(scenes/level.json: /objects/1/components/2/mover: object "two" has 2 Mover components; name one with "component")"},
        BadSnippet{"ComponentIdOfAnotherType",
                   R"({"components": [{"type": "Receiver", "id": "rx"}, {"type": "Pointer", "mover": {"ref": "rx"}}]})",
                   R"(scenes/level.json: /objects/1/components/1/mover: "rx" is a Receiver, not a Mover)"},
        BadSnippet{"WrongArgumentKind",
                   R"({"id": "r", "components": [{"type": "Receiver"}, {"type": "Button", "onPress": [{"target": {"ref": "r"}, "method": "SetCount", "argument": "three"}]}]})",
                   R"(scenes/level.json: /objects/1/components/1/onPress/0/argument: expected an integer, got "three")"},
        BadSnippet{"ArgumentForAMethodWithout",
                   R"({"id": "r", "components": [{"type": "Receiver"}, {"type": "Button", "onPress": [{"target": {"ref": "r"}, "method": "Press", "argument": 1}]}]})",
                   R"(scenes/level.json: /objects/1/components/1/onPress/0/argument: method "Press" takes no argument, got 1)"},
        BadSnippet{"OverrideOfAnUnknownTarget",
                   R"({"template": "enemy", "overrides": [{"target": "knife", "component": "Mover", "field": "_speed", "value": 1}]})",
                   R"(scenes/level.json: /objects/1/overrides/0/target: unknown reference id "knife" in the template)"},
        BadSnippet{"OverrideOfAMissingComponent",
                   R"({"template": "enemy", "overrides": [{"target": "gun", "component": "Mover", "field": "_speed", "value": 1}]})",
                   R"(scenes/level.json: /objects/1/overrides/0/component: the target has no Mover component)"},
        BadSnippet{"OverrideOfAnUnknownField",
                   R"({"template": "enemy", "overrides": [{"target": "ears", "component": "Receiver", "field": "volume", "value": 1}]})",
                   R"(scenes/level.json: /objects/1/overrides/0/field: unknown field "volume" of Receiver)"},
        BadSnippet{"OverrideWithAWrongValue",
                   R"({"template": "enemy", "overrides": [{"component": "Mover", "field": "_label", "value": 5}]})",
                   R"(scenes/level.json: /objects/1/overrides/0/value: expected a string, got 5)"},
        BadSnippet{"EveryProblemAtOnce", R"({"id": "ok", "components": [{"type": "Mover", "_speed": true}]})",
                   "scenes/level.json: /objects/1/id: duplicate id \"ok\"\n"
                   "scenes/level.json: /objects/1/components/0/_speed: expected a number, got true"}),
    [](const testing::TestParamInfo<BadSnippet>& info) { return std::string(info.param.name); });

class ContentFileErrorTest : public testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }

    testing_support::TestWorld world;
    ContentFolder folder;
};

TEST_F(ContentFileErrorTest, MalformedOrMissingFilesAreReportedNotCrashedOn) {
    folder.Add("broken", "scene", "scenes/broken.json", R"({"objects": [{"id": "a",}]})");
    folder.Add("huge", "scene", "scenes/huge.json", R"({"objects": [{"layer": 1e999}]})");
    folder.List("missing", "scene", "scenes/missing.json");

    EXPECT_EQ("scenes/broken.json: malformed JSON: parse error at line 1, column 25: syntax error while parsing "
              "object key - unexpected '}'; expected string literal",
              LoadError(folder, "broken", world.scene));
    EXPECT_EQ("scenes/huge.json: malformed JSON: number overflow parsing '1e999'", LoadError(folder, "huge", world.scene));
    EXPECT_EQ("scenes/missing.json: cannot read the file (" + (folder.Root() / "scenes/missing.json").string() + ")",
              LoadError(folder, "missing", world.scene));
    EXPECT_EQ(R"(catalog.json: unknown GUID "elsewhere")", LoadError(folder, "elsewhere", world.scene));
}

TEST_F(ContentFileErrorTest, ErrorsInsideATemplateNameTheTemplateFileAndNothingIsBuilt) {
    folder.Add("crate", "template", "templates/crate.json",
               R"({"root": {"id": "crate", "components": [{"type": "Mover", "_speed": "slow"}]}})");
    folder.Add("level", "scene", "scenes/level.json",
               R"({"objects": [{"id": "a"}, {"id": "b", "children": [{"template": "crate", "id": "c"}]}]})");

    EXPECT_EQ(R"(templates/crate.json: /root/components/0/_speed: expected a number, got "slow")",
              LoadError(folder, "level", world.scene));
    EXPECT_EQ(0u, world.scene.RootCount());
}

TEST_F(ContentFileErrorTest, BuildThatFailsHalfwayDestroysWhatItBuilt) {
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [
        {"id": "a", "children": [{"id": "b", "components": [{"type": "Mover"}]}]},
        {"id": "c", "components": [{"type": "Fragile"}]}]})");
    ContentLibrary library(folder.Root());
    Fragile::failing = true;

    EXPECT_THROW(library.BuildScene("level", world.scene), std::runtime_error);
    Fragile::failing = false;

    ASSERT_EQ(2u, world.scene.RootCount());
    EXPECT_FALSE(world.scene.Root(0).IsAlive());
    EXPECT_FALSE(world.scene.Root(1).IsAlive());
    world.Frames(1);
    EXPECT_EQ(0u, world.scene.RootCount());
    EXPECT_NO_THROW(library.BuildScene("level", world.scene));
}

TEST_F(ContentFileErrorTest, DeepNestingIsRefusedInsteadOfFollowed) {
    std::string nested = "{}";
    for (int level = 0; level < 200; ++level) {
        nested = R"({"children": [)" + nested + "]}";
    }
    folder.Add("deep", "scene", "scenes/deep.json", R"({"objects": [)" + nested + "]}");

    const std::string error = LoadError(folder, "deep", world.scene);

    EXPECT_NE(std::string::npos, error.find(": nested deeper than 256 levels")) << error;
    EXPECT_EQ(0u, world.scene.RootCount());
}

TEST_F(ContentFileErrorTest, NestingDeepEnoughToExhaustTheStackIsAContentError) {
    // Tens of thousands of levels, where a value is expected and at a file's
    // top level: refused by the reader with the file named, not followed into
    // a stack overflow while the error text is written.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [{"id": "a", "layer": )" + deep + "}]}");
    folder.Add("tuning", "config", "configs/tuning.json", deep);
    ContentLibrary library(folder.Root());

    EXPECT_EQ("scenes/level.json: nested deeper than 1024 levels", LoadError(folder, "level", world.scene));
    const std::vector<ContentIssue> issues = library.ValidateAll();
    ASSERT_EQ(issues.size(), 2u);
    for (const ContentIssue& issue : issues) {
        EXPECT_EQ(issue.message, "nested deeper than 1024 levels") << issue.file;
    }
}

TEST(JsonSnippet, StaysShortWhateverTheValue) {
    using platform::Json;
    using platform::JsonSnippet;
    Json deep = Json::array();
    for (int level = 0; level < 100; ++level) {
        deep = Json::array({deep});
    }
    const struct {
        Json value;
        std::string snippet;
    } cases[] = {
        {Json("fast"), R"("fast")"},
        {Json::parse("[1,2]"), "[1,2]"},
        {Json::parse(R"({"speed":3,"name":"jeep"})"), R"({"speed":3,"name":"jeep"})"},
        {deep, "[[[[[...]]]]]"},
        {Json(std::string(100000, 'x')), "\"" + std::string(36, 'x') + "..."},
        {Json(std::vector<int>(10000, 7)), "[7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonSnippet(c.value), c.snippet);
    }
}

TEST_F(ContentFileErrorTest, TemplateThatIncludesItselfIsAnError) {
    folder.Add("loop", "template", "templates/loop.json", R"({"root": {"id": "a", "children": [{"template": "outer"}]}})");
    folder.Add("outer", "template", "templates/outer.json", R"({"root": {"template": "loop"}})");
    folder.Add("level", "scene", "scenes/level.json", R"({"objects": [{"template": "outer"}]})");

    EXPECT_EQ(R"(templates/loop.json: /root/children/0/template: template "outer" includes itself)",
              LoadError(folder, "level", world.scene));
}

TEST_F(ContentFileErrorTest, CatalogueRefusesPathsThatLeaveTheContentRoot) {
    const ContentFolder outside;
    outside.Write("secret.json", "{}");
    std::filesystem::create_directory_symlink(outside.Root(), folder.Root() / "link");
    // A sibling whose name starts with the root's: inside only by string prefix.
    const std::filesystem::path sibling = folder.Root().string() + "-old";
    std::filesystem::create_directories(sibling);
    std::ofstream(sibling / "secret.json") << "{}";
    std::filesystem::create_directory_symlink(sibling, folder.Root() / "old");
    struct RemoveSibling {
        std::filesystem::path path;
        ~RemoveSibling() { std::filesystem::remove_all(path); }
    } removeSibling{sibling};
    folder.List("up", "scene", "../secret.json")
        .List("sibling", "scene", "old/secret.json")
        .List("absolute", "scene", (outside.Root() / "secret.json").string())
        .List("hidden", "scene", "scenes/../../secret.json")
        .List("linked", "scene", "link/secret.json")
        .List("fine", "scene", "scenes/./level.json");

    try {
        ContentLibrary library(folder.Root());
        FAIL() << "the catalogue loaded";
    } catch (const ContentError& error) {
        std::vector<std::string> texts;
        for (const ContentIssue& issue : error.Issues()) {
            texts.push_back(issue.Text());
        }
        EXPECT_EQ(std::vector<std::string>({
                      "catalog.json: /assets/absolute/file: path \"" + (outside.Root() / "secret.json").string() +
                          "\" leaves the content root",
                      R"(catalog.json: /assets/hidden/file: path "scenes/../../secret.json" leaves the content root)",
                      R"(catalog.json: /assets/linked/file: path "link/secret.json" leaves the content root)",
                      R"(catalog.json: /assets/sibling/file: path "old/secret.json" leaves the content root)",
                      R"(catalog.json: /assets/up/file: path "../secret.json" leaves the content root)"}),
                  texts);
    }
}

// JSON keeps the last of two equal keys without a word, so the first entry
// would vanish; the error names both.
TEST_F(ContentFileErrorTest, AGuidListedTwiceInTheCatalogueNamesBothEntries) {
    ContentFolder folder;
    folder.Write("catalog.json", R"({"assets": {
        "level": {"kind": "scene", "file": "scenes/level1.json"},
        "crate": {"kind": "template", "file": "templates/crate.json"},
        "level": {"kind": "scene", "file": "scenes/level2.json"}}})");
    try {
        ContentLibrary library(folder.Root());
        FAIL() << "the catalogue loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  R"(catalog.json: /assets/level: the GUID is listed 2 times, for "scenes/level1.json" and "scenes/level2.json")");
    }
}

TEST_F(ContentFileErrorTest, TheFirstSceneMustBeACataloguedScene) {
    struct Case {
        std::string firstScene;
        std::string error;  // empty: the catalogue loads
    };
    for (const Case& row : {Case{R"("level")", ""},
                            Case{R"("crate")", R"(catalog.json: /firstScene: "crate" is not a scene of the catalogue)"},
                            Case{"7", "catalog.json: /firstScene: expected the GUID of a scene, got 7"}}) {
        folder.Write("catalog.json", R"({"firstScene": )" + row.firstScene +
                                         R"(, "assets": {"level": {"kind": "scene", "file": "scenes/level.json"},
                                                         "crate": {"kind": "template", "file": "templates/crate.json"}}})");
        try {
            ContentLibrary library(folder.Root());
            EXPECT_EQ(row.error, "") << row.firstScene;
            EXPECT_EQ(library.GetCatalog().FirstScene(), "level");
        } catch (const ContentError& error) {
            ASSERT_EQ(error.Issues().size(), 1u) << row.firstScene;
            EXPECT_EQ(error.Issues()[0].Text(), row.error);
        }
    }
}

TEST_F(ContentFileErrorTest, ValidateAllReportsEveryFileOnce) {
    folder.Add("crate", "template", "templates/crate.json", R"({"root": {"components": [{"type": "Ghost"}]}})");
    folder.Add("one", "scene", "scenes/one.json", R"({"objects": [{"template": "crate"}]})");
    folder.Add("two", "scene", "scenes/two.json", R"({"objects": [{"template": "crate"}, {"layer": -1}]})");
    folder.Add("config", "config", "configs/game.json", R"({"type": "GameConfig", "levelCount": "many"})");
    folder.Add("fine", "scene", "scenes/fine.json", R"({"objects": []})");

    ContentLibrary library(folder.Root());
    std::vector<std::string> texts;
    for (const ContentIssue& issue : library.ValidateAll()) {
        texts.push_back(issue.Text());
    }

    EXPECT_EQ(std::vector<std::string>({R"(configs/game.json: /levelCount: expected an integer, got "many")",
                                        R"(templates/crate.json: /root/components/0/type: unknown component type "Ghost")",
                                        R"(scenes/two.json: /objects/1/layer: layer -1 is outside 0..31)"}),
              texts);
}

TEST_F(ContentFileErrorTest, ValidateAllRunsTheChecksOfBuiltObjectsAndTheirSteps) {
    folder.Add("route", "scene", "scenes/route.json", R"({"objects": [{"name": "Level", "children": [
        {"name": "Route", "components": [{"type": "Runner", "_steps": [
            {"type": "WaitStep", "_milliseconds": 5}, null, {"type": "WaitStep", "_milliseconds": -1}]}]}]}]})");
    folder.Add("fine", "template", "templates/fine.json",
               R"({"root": {"components": [{"type": "Runner", "_steps": [{"type": "WaitStep"}]}]}})");

    ContentLibrary library(folder.Root());
    std::vector<std::string> texts;
    for (const ContentIssue& issue : library.ValidateAll()) {
        texts.push_back(issue.Text());
    }

    EXPECT_EQ(std::vector<std::string>({"scenes/route.json: Level/Route/Runner._steps[1]: empty step",
                                        "scenes/route.json: Level/Route/Runner._steps[2]._milliseconds: a wait "
                                        "cannot be negative"}),
              texts);
}

}  // namespace
