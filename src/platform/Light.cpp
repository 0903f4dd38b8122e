/*
 * Takes a light's direction from its transform's forward axis.
 */
#include "platform/Light.h"

#include "platform/Transform.h"

namespace rv {

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace rv
