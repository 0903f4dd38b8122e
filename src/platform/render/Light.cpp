#include "platform/render/Light.h"

#include "platform/core/Transform.h"

namespace rv {

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace rv
