#pragma once
// Scene 0, the start: a loading screen that settles the language and then asks for the garage.
namespace rv {
class Scene;
}

namespace rv::content {

void BuildStart(Scene& scene);

}  // namespace rv::content
