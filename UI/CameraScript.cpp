// Widens the main camera's view on tall, narrow screens so the layout keeps its side margins.
#include "UI/CameraScript.h"

#include "Engine/Application.h"
#include "Engine/Camera.h"

namespace UI {

void CameraScript::start() {
    Engine::Camera& camera = app().camera();
    camera.setOrthographicSize(FittedSize(camera.orthographicSize(), camera.aspect()));
}

}  // namespace UI
