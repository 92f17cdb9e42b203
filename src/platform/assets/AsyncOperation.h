#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>

namespace platform {

enum class OperationStatus { None, Succeeded, Failed };

// The state of one asynchronous asset operation, shared by the asset delivery
// and whoever asked for it. It is never done in the call that started it:
// the earliest is the next frame.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _status != OperationStatus::None; }
    // 0 to 1; 1 once done.
    float PercentComplete() const { return _percent; }
    OperationStatus Status() const { return _status; }
    // Why a failed operation failed (the content error, or what went missing).
    const std::string& Error() const { return _error; }

    void SetProgress(float percent) { _percent = percent; }
    void Succeed() {
        _percent = 1;
        _status = OperationStatus::Succeeded;
    }
    void Fail(std::string error) {
        _error = std::move(error);
        _status = OperationStatus::Failed;
    }

private:
    float _percent = 0;
    OperationStatus _status = OperationStatus::None;
    std::string _error;
};

// Instantiating a template: the result is the new instance's root object.
class InstantiateOperation : public AsyncOperation {
public:
    // Null until it succeeds, and once the instance is gone.
    GameObject* Result() const { return _result.get(); }
    void SetResult(GameObject& root) { _result = Handle<GameObject>(root); }

private:
    Handle<GameObject> _result;
};

// A typed load: the result is shared by every holder of the asset.
template <typename T>
class LoadOperation : public AsyncOperation {
public:
    const std::shared_ptr<T>& Result() const { return _result; }
    void SetResult(std::shared_ptr<T> result) { _result = std::move(result); }

private:
    std::shared_ptr<T> _result;
};

// Loading or unloading a scene; a load's result is the scene once it is active.
class SceneOperation : public AsyncOperation {
public:
    // Null until it succeeds, and once the scene unloads.
    Scene* Result() const { return _result.get(); }
    void SetResult(Scene& scene) { _result = Handle<Scene>(scene); }
    // A load asked for with activateOnLoad false stays built but inactive
    // until this is called.
    void AllowActivation() { _activationAllowed = true; }
    bool ActivationAllowed() const { return _activationAllowed; }
    void SetActivationAllowed(bool allowed) { _activationAllowed = allowed; }

private:
    Handle<Scene> _result;
    bool _activationAllowed = true;
};

}  // namespace platform
