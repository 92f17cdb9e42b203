/*
 * Gives the content tests a set of small types that cover the field and method kinds content can
 * use: scalars, enums, handles, owned polymorphic lists, dictionaries, asset references and
 * authored events. Each class lists its fields or callable methods in a static Describe, and
 * RegisterTestTypes then binds the classes to the names content uses for them. The member
 * initialisers matter as much as the types, since tests compare encoded fields with them.
 * RegisterTestTypes has to run before a test looks up one of these types.
 */
#pragma once

#include "platform/content/AssetReference.h"
#include "platform/content/AuthoredEvent.h"
#include "platform/content/TypeKey.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/MathTypes.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Small registered types the content tests author against.
namespace content_testing {

using namespace platform;

enum class Direction { Left, Right };

// Every scalar field kind, held in private members as game components do.
class Mover : public Component {
public:
    // Takes pointers to private members, which works because Describe is itself a member. The
    // strings are the keys under which the fields appear in content, so they are tied to content
    // and tests, while a member can be renamed without changing its key.
    static void Describe(TypeSchema<Mover>& schema) {
        schema.Field("_speed", &Mover::_speed)
            .Field("_lives", &Mover::_lives)
            .Field("_weight", &Mover::_weight)
            .Field("_armed", &Mover::_armed)
            .Field("_label", &Mover::_label)
            .Field("_direction", &Mover::_direction)
            .Field("_offset", &Mover::_offset)
            .Field("_aim", &Mover::_aim)
            .Field("_turn", &Mover::_turn)
            .Field("_tint", &Mover::_tint);
    }

    float Speed() const { return _speed; }
    int Lives() const { return _lives; }
    double Weight() const { return _weight; }
    bool Armed() const { return _armed; }
    const std::string& Label() const { return _label; }
    Direction GetDirection() const { return _direction; }
    Vector2 Offset() const { return _offset; }
    Vector3 Aim() const { return _aim; }
    Quaternion Turn() const { return _turn; }
    Color Tint() const { return _tint; }

private:
    // These initial values are asserted by the FieldEncoding tests, which encode a
    // default-constructed FastMover; a change here has to be made there too.
    float _speed = 1.0f;
    int _lives = 3;
    double _weight = 0.0;
    bool _armed = false;
    std::string _label = "default";
    Direction _direction = Direction::Left;
    Vector2 _offset{0, 0};
    Vector3 _aim{0, 0, 0};
    // The scalar part comes first, so this is the identity rotation and it encodes as Euler angles
    // 0, 0, 0.
    Quaternion _turn{1, 0, 0, 0};
    Color _tint{};
};

// Inherits Mover's fields through Super and adds its own.
class FastMover : public Mover {
public:
    using Super = Mover;
    // Only the added field is listed; the Super alias above is what brings in Mover's ten.
    static void Describe(TypeSchema<FastMover>& schema) { schema.Field("_boost", &FastMover::_boost); }
    float Boost() const { return _boost; }

private:
    float _boost = 0.0f;
};

// References to objects and components of the same build.
class Pointer : public Component {
public:
    static void Describe(TypeSchema<Pointer>& schema) {
        schema.Field("target", &Pointer::target)
            .Field("mover", &Pointer::mover)
            .Field("container", &Pointer::container)
            .Field("targets", &Pointer::targets);
    }

    Handle<GameObject> target;
    Handle<Mover> mover;
    Handle<Transform> container;
    std::vector<Handle<GameObject>> targets;
};

// An authored step behind an interface, as route and tutorial steps are.
class IStep {
public:
    // Runner owns steps through std::unique_ptr<IStep>, so deleting one through the interface
    // needs a virtual destructor.
    virtual ~IStep() = default;
    virtual std::string Text() const = 0;
};

class WaitStep : public IStep {
public:
    static void Describe(TypeSchema<WaitStep>& schema) { schema.Field("_milliseconds", &WaitStep::_milliseconds); }
    std::string Text() const override { return "wait " + std::to_string(_milliseconds); }
    // IStep does not declare this check, so it cannot be called through the interface directly;
    // Runner passes its steps to ContentChecks::Nested instead. Zero is accepted, and -1 is
    // reported against the field's content key.
    void CheckContent(ContentChecks& checks) const {
        if (_milliseconds < 0) {
            checks.Problem("_milliseconds", "a wait cannot be negative");
        }
    }

private:
    int _milliseconds = 0;
};

class LookStep : public IStep {
public:
    static void Describe(TypeSchema<LookStep>& schema) { schema.Field("_at", &LookStep::_at); }
    // An unset or dead handle gives "look at nothing", so the name is read only from an object
    // that is still there.
    std::string Text() const override { return _at ? "look at " + _at->Name() : "look at nothing"; }
    Handle<GameObject> At() const { return _at; }

private:
    Handle<GameObject> _at;
};

// A plain type that is not a step, to be refused where steps are wanted.
class Unrelated {
public:
    virtual ~Unrelated() = default;
    static void Describe(TypeSchema<Unrelated>&) {}
};

// A screen type used only as a dictionary key.
class WinScreen : public Component {
public:
    static void Describe(TypeSchema<WinScreen>&) {}
};

struct SoundEntry {
    static void Describe(TypeSchema<SoundEntry>& schema) {
        schema.Field("volume", &SoundEntry::volume).Field("clip", &SoundEntry::clip);
    }
    float volume = 1.0f;
    AssetReference clip;
};

// Containers: polymorphic lists, type-keyed and text-keyed dictionaries.
class Runner : public Component {
public:
    static void Describe(TypeSchema<Runner>& schema) {
        schema.Field("_steps", &Runner::_steps)
            .Field("screens", &Runner::screens)
            .Field("sounds", &Runner::sounds)
            .Field("counts", &Runner::counts);
    }
    // Owned steps cannot be copied, so a runner cannot be cloned.
    Runner() = default;
    // The vector of unique_ptr would not do this by itself: std::vector declares its copy
    // constructor whatever it holds, so a type trait would call Runner copyable and the build
    // would fail only once a copy was instantiated. Declaring any constructor also removes the
    // implicit default one, hence the defaulted constructor above.
    Runner(const Runner&) = delete;

    const std::vector<std::unique_ptr<IStep>>& Steps() const { return _steps; }
    // Reports each problem under its list position and carries on, so one bad step does not hide
    // the ones after it. The null test comes first because the nested check dereferences the step.
    void CheckContent(ContentChecks& checks) const {
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            if (_steps[i] == nullptr) {
                checks.Problem(ContentChecks::Entry("_steps", i), "empty step");
            } else {
                checks.Nested(ContentChecks::Entry("_steps", i), *_steps[i]);
            }
        }
    }
    std::map<TypeKey, AssetReference> screens;
    std::map<std::string, SoundEntry> sounds;
    std::map<std::string, std::vector<int>> counts;

private:
    std::vector<std::unique_ptr<IStep>> _steps;
};

// Records the calls authored events make on it.
class Receiver : public Component {
public:
    // The strings are the names authored events call. The methods between them take no argument, a
    // bool, an int, a float, a string and an object pointer, and each writes one line to `calls`.
    static void Describe(TypeSchema<Receiver>& schema) {
        schema.Method("Press", &Receiver::Press)
            .Method("SetArmed", &Receiver::SetArmed)
            .Method("SetCount", &Receiver::SetCount)
            .Method("SetSpeed", &Receiver::SetSpeed)
            .Method("Say", &Receiver::Say)
            .Method("Follow", &Receiver::Follow)
            .Method("Vanish", &Receiver::Vanish);
    }

    void Press() { calls.push_back("Press"); }
    void SetArmed(bool value) { calls.push_back("SetArmed " + std::string(value ? "true" : "false")); }
    void SetCount(int value) { calls.push_back("SetCount " + std::to_string(value)); }
    // std::to_string prints six decimals, so SetSpeed(2.5f) is recorded as "SetSpeed 2.500000".
    void SetSpeed(float value) { calls.push_back("SetSpeed " + std::to_string(value)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    // Null is a legal argument and is recorded as "Follow null".
    void Follow(GameObject* object) { calls.push_back("Follow " + (object ? object->Name() : std::string("null"))); }
    // Destroys its own object from inside a call. Destruction only marks the object until the end
    // of the frame, so the receiver and its `calls` can still be read after this returns.
    void Vanish() {
        calls.push_back("Vanish");
        GameObject::Destroy(GetGameObject());
    }
    // Not registered: content cannot call it.
    void Secret() { calls.push_back("Secret"); }

    std::vector<std::string> calls;
};

class Button : public Component {
public:
    static void Describe(TypeSchema<Button>& schema) { schema.Field("onPress", &Button::onPress); }
    AuthoredEvent onPress;
};

// A component whose construction fails while `failing` is set, as a faulty
// constructor in game code would.
class Fragile : public Component {
public:
    static void Describe(TypeSchema<Fragile>&) {}
    Fragile() {
        if (failing) {
            throw std::runtime_error("fragile part broke");
        }
    }
    // Shared by all instances and kept for the whole process, so a test that sets it must clear it
    // again or later constructions of Fragile throw as well.
    static inline bool failing = false;
};

// A configuration asset.
class GameConfig {
public:
    virtual ~GameConfig() = default;
    static void Describe(TypeSchema<GameConfig>& schema) {
        schema.Field("levelCount", &GameConfig::levelCount).Field("start", &GameConfig::start);
    }
    int levelCount = 0;
    AssetReference start;
};

// Both FieldEncoding tests call this, so it can run more than once in a process. Steps name IStep
// as their base here, which lets them stand in a list of IStep; Unrelated names none and so is
// refused there.
inline void RegisterTestTypes() {
    RegisterEnum<Direction>("Direction", {{"Left", Direction::Left}, {"Right", Direction::Right}});
    RegisterComponentType<Mover>("Mover");
    RegisterComponentType<FastMover>("FastMover");
    RegisterComponentType<Pointer>("Pointer");
    RegisterComponentType<WinScreen>("WinScreen");
    RegisterComponentType<Runner>("Runner");
    RegisterComponentType<Receiver>("Receiver");
    RegisterComponentType<Button>("Button");
    RegisterComponentType<Fragile>("Fragile");
    RegisterPlainType<IStep>("IStep");
    RegisterPlainType<WaitStep, IStep>("WaitStep");
    RegisterPlainType<LookStep, IStep>("LookStep");
    RegisterPlainType<Unrelated>("Unrelated");
    RegisterPlainType<SoundEntry>("SoundEntry");
    RegisterPlainType<GameConfig>("GameConfig");
}

}  // namespace content_testing
