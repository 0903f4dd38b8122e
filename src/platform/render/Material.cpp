/*
 * Stores a surface's two colours and main texture, and maps property names onto them. The named
 * setters and getters compare the name with the known constants; an unmatched one goes to Unknown,
 * which logs it, and leaves the material unchanged.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace rv {

namespace {
void Unknown(const std::string& name) { log::Warning("material has no property \"" + name + "\""); }
}  // namespace

Material::Material(Shader s, const Color& color) : shader(s), color_(color) {}

// Tells whether the name is known, not whether a value is set: the texture property counts even
// while no texture is assigned.
bool Material::HasProperty(const std::string& name) const {
  return name == kColorProperty || name == kSpecColorProperty || name == kMainTexProperty;
}

void Material::SetColor(const std::string& name, const Color& color) {
  if (name == kColorProperty)
    color_ = color;
  else if (name == kSpecColorProperty)
    specColor_ = color;
  else
    Unknown(name);
}

Color Material::GetColor(const std::string& name) const {
  if (name == kColorProperty) return color_;
  if (name == kSpecColorProperty) return specColor_;
  Unknown(name);
  return kWhite;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  if (name == kMainTexProperty)
    mainTexture_ = std::move(texture);
  else
    Unknown(name);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  if (name == kMainTexProperty) return mainTexture_;
  Unknown(name);
  return nullptr;
}

}  // namespace rv
