/*
 * Tags the object and adds its camera before spawning it, so it enters the scene complete; the
 * caller gets only a reference.
 */
#include "MainCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace enemy_testing {

platform::Component& SpawnMainCamera(platform::Scene& scene) {
    platform::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(platform::Camera::MainCameraTag);
    auto& camera = eye.AddComponent<platform::Camera>();
    scene.Spawn(eye);
    return camera;
}

}  // namespace enemy_testing
