/*
 * Lists the light in the scene's render world while enabled and takes its direction from the
 * transform.
 */
#include "platform/render/Light.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace rv {

void Light::OnEnable() { scene().render().Add(*this); }
void Light::OnDisable() { scene().render().Remove(*this); }

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace rv
