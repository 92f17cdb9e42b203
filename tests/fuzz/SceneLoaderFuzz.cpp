// Feeds arbitrary bytes to the scene loader as a scene file. Content errors are
// the expected outcome; anything else escaping (another exception, a crash, a
// sanitizer report, a hang) is a bug. Successful builds are destroyed and freed
// so every input starts from an empty scene.
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using namespace platform;

enum class Mode { Idle, Chase };

// Offers the loader numbers, a string, an enum, vectors, a colour and a list as fields, and
// methods taking nothing, a number or an object, so that input can reach those conversions.
class Mover : public Component {
public:
    static void Describe(TypeSchema<Mover>& schema) {
        schema.Field("_speed", &Mover::_speed)
            .Field("_lives", &Mover::_lives)
            .Field("_name", &Mover::_name)
            .Field("_mode", &Mover::_mode)
            .Field("_aim", &Mover::_aim)
            .Field("_turn", &Mover::_turn)
            .Field("_tint", &Mover::_tint)
            .Field("_path", &Mover::_path)
            .Method("Stop", &Mover::Stop)
            .Method("SetSpeed", &Mover::SetSpeed)
            .Method("Follow", &Mover::Follow);
    }
    void Stop() { _speed = 0; }
    void SetSpeed(float speed) { _speed = speed; }
    void Follow(GameObject*) {}

private:
    float _speed = 0;
    int _lives = 0;
    std::string _name;
    Mode _mode = Mode::Idle;
    Vector3 _aim{};
    Quaternion _turn{1, 0, 0, 0};
    Color _tint;
    std::vector<Vector2> _path;
};

class IStep {
public:
    // Steps are owned through pointers to this base, so deleting them correctly needs a virtual
    // destructor.
    virtual ~IStep() = default;
};

// A step without children, which is where nesting can end.
class Wait : public IStep {
public:
    static void Describe(TypeSchema<Wait>& schema) { schema.Field("_ms", &Wait::_ms); }

private:
    int _ms = 0;
};

// A step holding steps, so authored nesting can go as deep as the input likes.
class Sequence : public IStep {
public:
    static void Describe(TypeSchema<Sequence>& schema) {
        schema.Field("_steps", &Sequence::_steps).Field("_target", &Sequence::_target);
    }

private:
    std::vector<std::unique_ptr<IStep>> _steps;
    Handle<GameObject> _target;
};

// Covers the compound fields: owned steps of varying type, maps keyed by type and by string, a
// handle to another component, and an authored event.
class Runner : public Component {
public:
    // Declaring the deleted copy constructor below suppresses the implicit default one, so it is
    // asked for explicitly.
    Runner() = default;
    Runner(const Runner&) = delete;
    static void Describe(TypeSchema<Runner>& schema) {
        schema.Field("_steps", &Runner::_steps)
            .Field("_screens", &Runner::_screens)
            .Field("_table", &Runner::_table)
            .Field("_mover", &Runner::_mover)
            .Field("_onDone", &Runner::_onDone);
    }

private:
    std::vector<std::unique_ptr<IStep>> _steps;
    std::map<TypeKey, AssetReference> _screens;
    std::map<std::string, std::vector<int>> _table;
    Handle<Mover> _mover;
    AuthoredEvent _onDone;
};

// A small content pack with one template, so instances and overrides are reachable.
class FuzzContent {
public:
    // The process id in the folder name keeps fuzzers running side by side from writing to each
    // other's content.
    FuzzContent() : _root(std::filesystem::temp_directory_path() / ("ironroute-fuzz-" + std::to_string(getpid()))) {
        RegisterEnum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Chase", Mode::Chase}});
        RegisterComponentType<Mover>("Mover");
        RegisterComponentType<Runner>("Runner");
        RegisterPlainType<Wait, IStep>("Wait");
        RegisterPlainType<Sequence, IStep>("Sequence");
        std::filesystem::create_directories(_root / "templates");
        // The ids "r", "m" and "c" give overrides in a scene a root, a component and a child to
        // aim at.
        std::ofstream(_root / "templates" / "t.json")
            << R"({"root": {"id": "r", "components": [{"type": "Mover", "id": "m"}], "children": [{"id": "c"}]}})";
        std::ofstream(_root / "catalog.json")
            << R"({"assets": {"t": {"kind": "template", "file": "templates/t.json"}, "s": {"kind": "sound", "file": "s.json"}}})";
        // The catalog and template are on disk by now, so it does not matter whether the library
        // reads them at once or later.
        _library = std::make_unique<ContentLibrary>(_root);
        _scene = &_world.CreateScene("Fuzz");
    }
    // The error code form of remove_all reports failure without throwing, since an exception
    // leaving a destructor would end the process.
    ~FuzzContent() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    // Builds one input into the shared scene, removes what was built and checks that the scene is
    // empty again. Only ContentError is caught, so other exceptions escape to the fuzzer.
    void Load(std::string_view text) {
        try {
            const Build build = _library->BuildSceneText("fuzz.json", text, *_scene);
            for (GameObject* root : build.roots) {
                GameObject::Destroy(*root);
            }
        } catch (const ContentError&) {
        }
        // Runs after rejected inputs as well as accepted ones, before the count is taken, so that
        // destruction waiting for a frame is done by then. The time step is zero.
        _world.Tick(0.0f);
        if (_scene->RootCount() != 0) {
            std::abort();  // a failed or discarded build left objects behind
        }
    }

private:
    std::filesystem::path _root;
    World _world;
    // Points into the world above, which owns the scene.
    Scene* _scene = nullptr;
    std::unique_ptr<ContentLibrary> _library;
};

}  // namespace

// The fuzzer calls this once per input. The content is built on the first call and reused, which
// avoids registering types and writing files each time. The bytes have no terminator, so the size
// is passed along.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzContent content;
    content.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
