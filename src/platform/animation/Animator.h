#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Runs an animator controller on its object: keeps the parameter values,
// the current state and its clip. Each Update (scaled time) takes at most
// one transition, the first whose conditions hold, any-state transitions
// before the current state's own, consuming the triggers it tested; then it
// plays the current state's clip on the object and sends the events passed
// over. Entering a state starts its clip from the beginning. The animator
// enters the default state when it is enabled; parameter values survive.
// A parameter the controller lacks, or of another type, is logged and
// ignored. A transition hands what the old state's clip drove over to the
// new state as it stands. Disabling the animator cuts its state short: its
// clip puts back the values it found when the state was entered (unless it
// had played to its end), since enabling enters the default state afresh.
// Content authors its `_controller` (see AuthoredController) and `_speed`.
class Animator final : public Component {
public:
    static void Describe(TypeSchema<Animator>& schema);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state, `normalizedTime` clip lengths in; unknown names are
    // logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // The current state's name; empty without a controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return !_controller ? false : CurrentStateName() == name; }
    // Clip lengths the current state has played (1 at the end of one pass).
    double NormalizedTime() const { return _playback.NormalizedTime(); }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Transitions, then plays on by `seconds`. Events may change the
    // animator (a later event of the old state is then dropped) or destroy
    // its object; exceptions from them propagate.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Takes the parameter values of a controller that content set directly.
    void AdoptController();
    const std::vector<AnimatorParameter>& Values() const;
    AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type) const;
    void TakeTransition();
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state, double normalizedTime = 0.0);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<AnimatorParameter> _values;
    const AnimatorController* _valuesOf = nullptr;  // the controller _values were taken from
    int _state = -1;
    ClipPlayback _playback;
    float _speed = 1.0f;
    unsigned _stateChanges = 0;  // lets a running event pass see that it was cut short
};

}  // namespace platform
