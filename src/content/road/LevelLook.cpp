#include "content/road/LevelLook.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "content/road/Levels.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "vehicle/SurfaceGrip.h"
#include "vehicle/Tags.h"

namespace rv::content {

namespace {

constexpr int kAsphaltSize = 512;  // texels along each side
constexpr int kGroundSize = 128;
constexpr std::string_view kWinterPrefix = "winter";

// What sets the two seasons apart.
struct Palette {
  Color sunColor;
  float sunIntensity;    // 0..8
  float shadowStrength;  // 0..1
  Color skyZenith, skyHorizon, groundColor, ambientSky, ambientGround, fogColor;
  float fogStart, fogEnd;  // m
  float asphaltBase;       // 0..1, mean brightness of the asphalt
  float packedSnow;        // 0..1, share of the asphalt under packed snow
  Color marking, fir, crown, trunk, hill;
};

const Palette kSummer{{1.0f, 0.96f, 0.86f, 1.0f},
                      1.15f,
                      0.75f,
                      {0.2f, 0.4f, 0.78f, 1.0f},
                      {0.7f, 0.8f, 0.9f, 1.0f},
                      {0.32f, 0.4f, 0.26f, 1.0f},
                      {0.5f, 0.55f, 0.62f, 1.0f},
                      {0.3f, 0.29f, 0.22f, 1.0f},
                      {0.72f, 0.8f, 0.88f, 1.0f},
                      140.0f,
                      650.0f,
                      0.3f,
                      0.0f,
                      {0.92f, 0.92f, 0.9f, 1.0f},
                      {0.13f, 0.3f, 0.14f, 1.0f},
                      {0.3f, 0.5f, 0.18f, 1.0f},
                      {0.36f, 0.27f, 0.18f, 1.0f},
                      {0.33f, 0.46f, 0.3f, 1.0f}};

const Palette kWinter{{0.95f, 0.96f, 1.0f, 1.0f},
                      0.85f,
                      0.6f,
                      {0.5f, 0.6f, 0.72f, 1.0f},
                      {0.84f, 0.87f, 0.91f, 1.0f},
                      {0.85f, 0.87f, 0.9f, 1.0f},
                      {0.62f, 0.66f, 0.74f, 1.0f},
                      {0.55f, 0.57f, 0.62f, 1.0f},
                      {0.84f, 0.86f, 0.9f, 1.0f},
                      70.0f,
                      480.0f,
                      0.4f,
                      0.35f,
                      {0.86f, 0.87f, 0.88f, 1.0f},
                      {0.2f, 0.31f, 0.27f, 1.0f},
                      {0.47f, 0.43f, 0.4f, 1.0f},
                      {0.3f, 0.25f, 0.22f, 1.0f},
                      {0.86f, 0.88f, 0.93f, 1.0f}};

const Palette& PaletteOf(Season season) { return season == Season::Winter ? kWinter : kSummer; }

// 0..1 from a lattice point: the same point always gives the same value.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth noise 0..1 over a picture of `size` texels with `cells` lattice cells per side; it wraps,
// so the tiled picture shows no seams.
float Noise(int x, int y, int size, int cells, uint32_t seed) {
  const float fx = static_cast<float>(x) * cells / size, fy = static_cast<float>(y) * cells / size;
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = fx - x0, ty = fy - y0;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) { return Hash(i % cells, j % cells, seed); };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Octaves of noise from `cells` upward, each half as strong as the one before.
float Fractal(int x, int y, int size, int cells, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o, cells *= 2, weight *= 0.5f) {
    sum += weight * Noise(x, y, size, cells, seed + o);
    total += weight;
  }
  return sum / total;
}

Color Grey(float v, float blue = 0.02f) { return {v, v, v + blue, 1.0f}; }

// What covers the asphalt at texel (x, y) of its tile: each lane's two polished wheel tracks and,
// in winter, drifts of packed snow between them. Both 0..1.
struct AsphaltCover {
  float track;
  float snow;
};
AsphaltCover CoverAt(int x, int y, const Palette& p) {
  constexpr float kTrackCentre = 0.27f;  // of the lane width, from either lane edge
  constexpr float kTrackWidth = 0.09f;
  const float lanes = static_cast<float>(x) * LevelLook::kLanesPerTile / kAsphaltSize;
  const float across = lanes - std::floor(lanes);  // 0..1 across one lane
  const float edge = std::min(std::abs(across - kTrackCentre), std::abs(across - (1.0f - kTrackCentre)));
  const float track = clamp01(1.0f - edge / kTrackWidth);
  const float drift = clamp01((Fractal(x, y, kAsphaltSize, 12, 3, 11) - (1.0f - p.packedSnow)) * 4.0f);
  return {track, drift * (1.0f - track)};
}

// kLanesPerTile lanes across, kAsphaltTileLength along: fine grain, lighter stones, darker patches
// of wear and the cover of CoverAt.
std::shared_ptr<Texture2D> AsphaltTexture(const Palette& p) {
  auto t = std::make_shared<Texture2D>(kAsphaltSize, kAsphaltSize);
  t->Generate([&](int x, int y) {
    const float grain = Fractal(x, y, kAsphaltSize, 128, 2, 1) - 0.5f;
    const float wear = Fractal(x, y, kAsphaltSize, 6, 2, 7) - 0.5f;
    const AsphaltCover cover = CoverAt(x, y, p);
    float v = p.asphaltBase + 0.07f * grain + 0.06f * wear - 0.035f * cover.track;
    if (Hash(x, y, 3) > 0.965f) v += 0.1f;  // stones in the mix
    Color c = Grey(v);
    return c + (Grey(0.86f, 0.04f) - c) * cover.snow;
  });
  return t;
}

// The texel of the asphalt tile at a place on the road.
int Texel(float coordinate, float tile) {
  const float share = coordinate / tile - std::floor(coordinate / tile);
  return std::min(kAsphaltSize - 1, static_cast<int>(share * kAsphaltSize));
}

// kGroundTile square of grass blades or of snow with faint blue hollows and glints.
std::shared_ptr<Texture2D> GroundTexture(Season season) {
  auto t = std::make_shared<Texture2D>(kGroundSize, kGroundSize);
  t->Generate([&](int x, int y) {
    const float patch = Fractal(x, y, kGroundSize, 4, 3, 21);
    const float blade = Hash(x, y, 23);
    if (season == Season::Winter) {
      const float v = 0.88f + 0.08f * (patch - 0.5f) + (blade > 0.985f ? 0.08f : 0.0f);
      return Color(v - 0.03f, v - 0.01f, std::min(1.0f, v + 0.04f), 1.0f);
    }
    const float dry = clamp01((patch - 0.6f) * 3.0f);  // sunburnt patches
    const float shade = 0.8f + 0.4f * blade;
    const Color green(0.3f, 0.48f, 0.17f, 1.0f), straw(0.55f, 0.52f, 0.27f, 1.0f);
    Color c = (green + (straw - green) * dry) * shade;
    c.a = 1.0f;
    return c;
  });
  return t;
}

std::shared_ptr<Material> Textured(std::shared_ptr<Texture2D> texture, Vec2 scale, float shininess) {
  auto m = std::make_shared<Material>(Shader::Lit, kWhite);
  m->SetMainTexture(std::move(texture));
  m->mainTextureScale = scale;
  m->shininess = shininess;
  return m;
}

std::shared_ptr<Material> Plain(const Color& c, float shininess = 0.1f) {
  auto m = std::make_shared<Material>(Shader::Lit, c);
  m->shininess = shininess;
  m->SetColor(kSpecColorProperty, Color(0.08f, 0.08f, 0.08f, 1.0f));
  return m;
}

}  // namespace

void LevelLook::Set(Season season) {
  season_ = season;
  const Palette& p = PaletteOf(season);
  if (GameObject* sunObject = scene().FindWithTag(kSunTag)) {
    Light* sun = sunObject->GetComponent<Light>();
    if (!sun) sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = p.sunColor;
    sun->intensity = p.sunIntensity;
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = p.shadowStrength;
  }
  RenderSettings* sky = gameObject().GetComponent<RenderSettings>();
  if (!sky) sky = gameObject().AddComponent<RenderSettings>();
  sky->skyZenith = p.skyZenith;
  sky->skyHorizon = p.skyHorizon;
  sky->groundColor = p.groundColor;
  sky->ambientSky = p.ambientSky;
  sky->ambientGround = p.ambientGround;
  sky->fog = true;
  sky->fogColor = p.fogColor;
  sky->fogStart = p.fogStart;
  sky->fogEnd = p.fogEnd;

  materials_.asphalt =
      Textured(AsphaltTexture(p), Vec2(1.0f / kLanesPerTile, 1.0f / kAsphaltTileLength), 0.2f);
  materials_.asphalt->SetColor(kSpecColorProperty, Color(0.12f, 0.12f, 0.12f, 1.0f));
  materials_.marking = Plain(p.marking, 0.2f);
  materials_.roadside = Plain(kWhite, 0.5f);
  materials_.roadside->SetColor(kSpecColorProperty, Color(0.35f, 0.35f, 0.35f, 1.0f));
  materials_.ground = Textured(GroundTexture(season), Vec2(1.0f / kGroundTile), 0.05f);
  materials_.ground->SetColor(kSpecColorProperty, Color(0.02f, 0.02f, 0.02f, 1.0f));
  materials_.fir = Plain(p.fir);
  materials_.crown = Plain(p.crown);
  materials_.trunk = Plain(p.trunk);
  materials_.hill = Plain(p.hill, 0.0f);
}

float AsphaltGrip(Season season, float lanesAcross, float metresAlong) {
  if (season != Season::Winter) return SurfaceGrip::kDryAsphalt;
  const AsphaltCover cover = CoverAt(Texel(lanesAcross, LevelLook::kLanesPerTile),
                                     Texel(metresAlong, LevelLook::kAsphaltTileLength), kWinter);
  const float bare = SurfaceGrip::kDryAsphalt + (kPolishedTrackGrip - SurfaceGrip::kDryAsphalt) * cover.track;
  return bare + (kPackedSnowGrip - bare) * cover.snow;
}

Season SeasonOf(const LevelSpec& level) {
  return std::string_view(level.name).starts_with(kWinterPrefix) ? Season::Winter : Season::Summer;
}

LevelLook* AddLevelLook(Scene& scene, const LevelSpec& level) {
  auto* look = scene.CreateObject("LevelLook")->AddComponent<LevelLook>();
  look->Set(SeasonOf(level));
  return look;
}

}  // namespace rv::content
