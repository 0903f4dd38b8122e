#pragma once
// The garage's hall: a turntable under the car on display, a polished floor, walls, ceiling lamps and
// a high window light that casts the car's shadow; and the camera that turns around the car.
namespace rv {
class Scene;
}

namespace rv::content {

void BuildShowroom(Scene& scene);

}  // namespace rv::content
