#pragma once
// How a surface looks: a shader choice and its named properties. Materials are shared between
// renderers (a change shows on every renderer that uses it, as the mirror's picture does).
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace rv {

enum class Shader {
  Lit,          // opaque, lit by the sun (with its shadows), point lights and the ambient light
  Transparent,  // lit and blended by alpha: _Color.a × vertex colour alpha × texture alpha (skid marks,
                // glass)
  Unlit,        // emissive: shows its colour whatever the light (lamps)
};

// Property names a material answers to.
inline constexpr const char* kColorProperty = "_Color";  // colour, multiplies texture and vertex colour
inline constexpr const char* kSpecColorProperty = "_SpecColor";  // colour of the sun's highlight
inline constexpr const char* kMainTexProperty = "_MainTex";      // texture, none shows white

class Material {
 public:
  explicit Material(Shader shader = Shader::Lit, const Color& color = kWhite);

  Shader shader;
  bool doubleSided = false;      // draws back faces too (thin sheets seen from both sides)
  float shininess = 0.3f;        // 0..1, tightness of the highlight
  Vec2 mainTextureScale{1.0f};   // texture repeats per unit of uv
  Vec2 mainTextureOffset{0.0f};  // uv shift of the texture

  // Named properties. A name the material does not have logs a warning; a read gets white / none.
  bool HasProperty(const std::string& name) const;
  void SetColor(const std::string& name, const Color& color);
  Color GetColor(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const Color& specColor() const { return specColor_; }
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

 private:
  Color color_;
  Color specColor_{0.3f, 0.3f, 0.3f, 1.0f};
  std::shared_ptr<Texture> mainTexture_;
};

}  // namespace rv
