#pragma once
// The look of the player's saloon, built in code: painted body, glass, trim, wheels with tyres and
// rims, lamps, the interior the driver's view shows and the rear-view mirror. Also the level-wide
// pieces that belong to cars: the tyre-smoke emitter and the skid-mark object.
//
// Geometry is in the car's frame: origin on the ground below the middle of the car at rest, z forward.
#include <memory>
#include <vector>

#include "content/cars/CarCatalogue.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/MeshShapes.h"

namespace rv {
class GameObject;
class Material;
class MeshRenderer;
class Scene;
class Texture;
}  // namespace rv

namespace rv::content {

enum class LampKind { Stop, Reverse, Turn };

// The painted body, the glass and the trim on `car`: the renderers the driver's view hides, the
// painted one first.
std::vector<MeshRenderer*> BodyVisuals(Scene& s, GameObject* car, const CarLook& look);
// What the driver sees inside: dashboard, seats, panels, the bonnet ahead in the body's own `paint`
// (so a repaint shows from the driver's seat too), gauge faces; the steering wheel on `steeringWheel` and
// the needles on the two gauge objects. The renderers the outside views hide.
std::vector<MeshRenderer*> InteriorVisuals(Scene& s, GameObject* car, GameObject* steeringWheel,
                                           GameObject* tachometer, GameObject* speedometer,
                                           std::shared_ptr<Material> paint);
// Placing parts in a merged mesh: a pose, and a bar of square section `thickness` from `from` to `to`.
Mat4 At(const Vec3& p, const Quat& q = kIdentity);
void Bar(shapes::MeshBuilder& b, const Vec3& from, const Vec3& to, float thickness,
         const Color& tint = kWhite);
// A bright lamp face, with a small glow, on a lamp object the car controller switches.
void LampVisual(GameObject* lamp, LampKind kind, bool front);
// The rear-view mirror glass at `place` (car frame), turned by `yaw` degrees towards the driver. Its
// material is returned: the mirror camera's picture or the plain metal goes into its main texture.
std::shared_ptr<Material> MirrorVisual(Scene& s, GameObject* car, const Vec3& place, float yaw);
// Brushed metal, the mirror's picture while the live one is off.
std::shared_ptr<Texture> MetalTexture();
// Soft grey tyre smoke on a wheel's own object; it waits for the wheel to start it.
void SmokeEmitter(GameObject* wheel);
// The level's skid-mark builder at the origin, with its fading transparent mesh.
GameObject* MakeSkidmarks(Scene& s);

}  // namespace rv::content
