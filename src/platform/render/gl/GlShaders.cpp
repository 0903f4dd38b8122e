#include "GlShaders.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace rv::gl {

namespace {

// Names in the order of the Uniform enumeration.
// clang-format off
constexpr const char* kUniformNames[] = {
    "uModels", "uViewProj", "uCameraPos", "uTexST",
    "uColor", "uSpecColor", "uShininess", "uMainTex",
    "uSunDir", "uSunColor", "uAmbientSky", "uAmbientGround",
    "uFogColor", "uFog",
    "uShadowMap", "uShadowMatrix", "uShadowParams", "uShadowNormalOffset",
    "uPointPosRange", "uPointColor",
    "uSkyZenith", "uSkyHorizon", "uSkyGround", "uInvViewProj",
    "uCamRight", "uCamUp",
    "uSource", "uDepth", "uShafts", "uSunScreen", "uShaftParams", "uBlurStep", "uShaftColor",
};
// clang-format on
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

constexpr const char* kDesktopPrelude = "#version 330 core\n";
constexpr const char* kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// Returns 0 on failure, with the shader object already deleted, so the caller only has to clean up
// the stages that did compile. The name is used just for the log line.
GLuint Compile(GLenum kind, const std::string& text, const char* name) {
  const GLuint shader = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char message[2048] = {};
  // The buffer's size bounds the message: a longer one is cut and still ends in a zero byte.
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  log::Error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + message);
  glDeleteShader(shader);
  return 0;
}

// The attribute slots and array sizes the C++ side uses, so the shaders name them instead of numbers.
std::string SharedDefines() {
  // Yields lines such as "#define UV_SLOT 3". The shaders use these names inside layout qualifiers
  // and array sizes, so changing a slot constant moves both the vertex setup and the shader input
  // together.
  std::string d;
  auto define = [&d](const char* name, unsigned value) {
    d += "#define " + std::string(name) + " " + std::to_string(value) + "\n";
  };
  define("POSITION_SLOT", kPositionSlot);
  define("NORMAL_SLOT", kNormalSlot);
  define("UV_SLOT", kUvSlot);
  define("COLOR_SLOT", kColorSlot);
  define("INSTANCE_CENTER_SIZE_SLOT", kInstanceCenterSizeSlot);
  define("INSTANCE_COLOR_SLOT", kInstanceColorSlot);
  // Sizes the uModels array. Each matrix takes four vectors, so 32 copies use 128 of the 256
  // vertex uniform vectors that OpenGL ES 3.0 guarantees, leaving room for the other uniforms.
  define("MAX_INSTANCES", kMaxInstances);
  return d;
}

}  // namespace

std::string Prelude(Api api) { return api == Api::Es ? kEsPrelude : kDesktopPrelude; }

std::string StageText(Api api, const std::string& defines, const char* body) {
  return Prelude(api) + SharedDefines() + defines + body;
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, const char* vertex, const char* fragment, const std::string& defines) {
  const Api api = epoxy_is_desktop_gl() ? Api::Desktop : Api::Es;
  const GLuint vs = Compile(GL_VERTEX_SHADER, StageText(api, defines, vertex), name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, StageText(api, defines, fragment), name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(id_, sizeof message, nullptr, message);
    log::Error(std::string("shader ") + name + " does not link: " + message);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  for (int i = 0; i < static_cast<int>(Uniform::Count); ++i)
    locations_[i] = glGetUniformLocation(id_, kUniformNames[i]);
  Use();
  Set(Uniform::MainTex, kMainTexUnit);
  Set(Uniform::ShadowMap, kShadowMapUnit);
  Set(Uniform::Source, kSourceUnit);
  Set(Uniform::Depth, kDepthUnit);
  Set(Uniform::Shafts, kShaftsUnit);
  return true;
}

void Program::Use() const { glUseProgram(id_); }

// Like the overloads below, this writes to whichever program is in use, not necessarily to this
// one, while the location comes from this one. Call Use() first, or the value lands in another
// program.
void Program::Set(Uniform u, int v) const { glUniform1i(Location(u), v); }
void Program::Set(Uniform u, float v) const { glUniform1f(Location(u), v); }
void Program::Set(Uniform u, const Vec2& v) const { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void Program::Set(Uniform u, const Vec3& v) const { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void Program::Set(Uniform u, const Vec4& v) const { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void Program::Set(Uniform u, const Mat4& m) const {
  // Matrices go over untransposed, as glm stores them by column just as GLSL expects.
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
// Writes elements 0 to count - 1 and leaves later ones at their earlier values, so the shader must
// not read past count. A count of 0 returns before m[0] is touched.
void Program::Set(Uniform u, const Mat4* m, int count) const {
  if (count > 0) glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(m[0]));
}
void Program::Set(Uniform u, const Vec4* v, int count) const {
  if (count > 0) glUniform4fv(Location(u), count, glm::value_ptr(v[0]));
}
// Reads count * 3 consecutive floats, so the array may have no padding between its elements.
void Program::Set(Uniform u, const Vec3* v, int count) const {
  if (count > 0) glUniform3fv(Location(u), count, glm::value_ptr(v[0]));
}

namespace source {

// What every pass drawn over the whole view starts with.
#define FULLSCREEN_FRAGMENT_HEAD \
  "in vec2 vNdc;\n"              \
  "layout(location = 0) out vec4 fragColor;\n"

// Each instance picks its matrix by gl_InstanceID, so one call may draw at most MAX_INSTANCES
// copies. uTexST holds the texture scale in xy and the offset in zw: with (2, 2, 0.5, 0), the uv
// (0.25, 0.5) becomes (1, 1). As an example of the normal's sign, a scale of (-1, 1, 1) has the
// cofactor matrix diag(1, -1, -1) and determinant -1, so the normal (1, 0, 0) comes out as (-1, 0,
// 0), matching the mirrored surface.
const char* const kSurfaceVertex = R"(
layout(location = POSITION_SLOT) in vec3 aPosition;
layout(location = NORMAL_SLOT) in vec3 aNormal;
layout(location = UV_SLOT) in vec2 aUV;
layout(location = COLOR_SLOT) in vec4 aColor;
uniform mat4 uModels[MAX_INSTANCES];  // one per copy of the mesh drawn at once
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  mat4 model = uModels[gl_InstanceID];
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The cofactor matrix turns normals as the inverse transpose does, up to a length the fragment
  // shader normalises away and the determinant's sign, which a mirroring placement flips.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cofactor * aNormal * sign(dot(m[0], cofactor[0]));
  vUV = aUV * uTexST.xy + uTexST.zw;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// World-space lighting: the sun (with its shadow map), a hemisphere of ambient light, a few point
// lights and a Blinn highlight, then linear distance fog. The number of shadow-map samples and of
// point lights are fixed per compiled variant: the software renderer pays for both sides of any
// branch, so work switched off by a uniform would still cost.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
#ifndef UNLIT
uniform vec4 uSpecColor;
uniform float uShininess;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // filter step, strength, fade start, 1 / fade length
uniform float uShadowNormalOffset;

float SunVisibility(vec3 n, float viewDistance) {
  vec3 c = (uShadowMatrix * vec4(vWorld + n * uShadowNormalOffset, 1.0)).xyz;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float t = uShadowParams.x;
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, c);
#else
  float lit = 0.25 * (texture(uShadowMap, c + vec3(-0.5 * t, -0.5 * t, 0.0)) +
                      texture(uShadowMap, c + vec3(0.5 * t, -0.5 * t, 0.0)) +
                      texture(uShadowMap, c + vec3(-0.5 * t, 0.5 * t, 0.0)) +
                      texture(uShadowMap, c + vec3(0.5 * t, 0.5 * t, 0.0)));
#endif
  float fade = clamp((viewDistance - uShadowParams.z) * uShadowParams.w, 0.0, 1.0);
  return 1.0 - uShadowParams.y * (1.0 - lit) * (1.0 - fade);
}
#endif
#if POINT_LIGHTS > 0
uniform vec4 uPointPosRange[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
#endif

void main() {
  vec4 albedo = uColor * vColor * texture(uMainTex, vUV);
  vec3 toEye = uCameraPos - vWorld;
  float viewDistance = length(toEye);
#ifdef UNLIT
  vec3 color = albedo.rgb;
#else
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 toSun = -uSunDir;
  float ndl = max(dot(n, toSun), 0.0);
#if SHADOW_TAPS > 0
  float sun = ndl > 0.0 ? SunVisibility(n, viewDistance) : 1.0;
#else
  float sun = 1.0;
#endif
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * (ndl * sun);
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * (fall * fall * max(dot(n, d / max(dist, 0.0001)), 0.0));
  }
#endif
  vec3 h = normalize(toSun + toEye / max(viewDistance, 0.0001));
  float highlight = ndl > 0.0 ? pow(max(dot(n, h), 0.0), mix(4.0, 128.0, uShininess)) : 0.0;
  vec3 color = albedo.rgb * light + uSpecColor.rgb * uSunColor * (highlight * sun);
#endif
  float fog = clamp((viewDistance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Uses the same uModels array and position slot as the surface shader, so DrawRuns can feed either
// program. uViewProj carries the light's matrix in this pass, not the camera's.
const char* const kShadowVertex = R"(
layout(location = POSITION_SLOT) in vec3 aPosition;
uniform mat4 uModels[MAX_INSTANCES];
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModels[gl_InstanceID] * vec4(aPosition, 1.0)); }
)";

// Depth is written without any help from the fragment shader, and the shadow map has no colour
// attachment to write to.
const char* const kShadowFragment = R"(
void main() {}
)";

// Builds its corners from the vertex number, so no vertex buffer is read. Vertices 0, 1 and 2 land
// on (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole view without a diagonal
// seam. Its z equals w, which puts it at depth 1: under a less-or-equal test it shows only where
// nothing nearer was drawn. The corners run counter-clockwise, which is back facing while GL_CW is
// the front, so face culling matters to whoever draws it.
const char* const kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A gradient from the horizon up to the zenith and down to the ground, with the sun's glow.
const char* const kSkyFragment = FULLSCREEN_FRAGMENT_HEAD R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 0.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uCameraPos);
  vec3 sky = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(dir.y))
                          : mix(uSkyHorizon, uSkyGround, sqrt(min(-dir.y * 4.0, 1.0)));
  float s = max(dot(dir, -uSunDir), 0.0);
  sky += uSunColor * (pow(s, 600.0) * 1.5 + pow(s, 10.0) * 0.2);
  fragColor = vec4(sky, 1.0);
}
)";

// Spreads a quad along the camera's right and up vectors so that it faces the view. Corners are at
// ±0.5, so aCenterSize.w is the full side length: a size of 2 reaches 1 to each side of the
// centre. vCorner is doubled to ±1, which puts the rim of the round puff at length 1; at the
// quad's corners the squared length is 2, and the fragment shader clamps the alpha there to 0.
const char* const kParticleVertex = R"(
layout(location = POSITION_SLOT) in vec2 aCorner;
layout(location = INSTANCE_CENTER_SIZE_SLOT) in vec4 aCenterSize;
layout(location = INSTANCE_COLOR_SLOT) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
  vec3 world = aCenterSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * aCenterSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  vDistance = length(world - uCameraPos);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A round puff fading to nothing at its rim, lit flatly by the sky and the sun.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
layout(location = 0) out vec4 fragColor;
uniform vec3 uAmbientSky;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec3 uFog;
void main() {
  float edge = max(1.0 - dot(vCorner, vCorner), 0.0);
  vec3 color = vColor.rgb * (uAmbientSky + uSunColor * 0.5);
  float fog = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a * edge * edge);
}
)";

// The bright sky near the sun: the light the streaks are made of.
const char* const kShaftMaskFragment = FULLSCREEN_FRAGMENT_HEAD R"(
uniform sampler2D uSource;
uniform sampler2D uDepth;
uniform vec2 uSunScreen;
uniform vec4 uShaftParams;  // radius, sky threshold, aspect
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  float sky = step(0.99999, texture(uDepth, uv).r);
  float bright = max(dot(texture(uSource, uv).rgb, vec3(0.3, 0.59, 0.11)) - uShaftParams.y, 0.0);
  vec2 d = (uv - uSunScreen) * vec2(uShaftParams.z, 1.0);
  float fall = clamp(1.0 - length(d) / uShaftParams.x, 0.0, 1.0);
  fragColor = vec4(vec3(bright * sky * fall * fall), 1.0);
}
)";

// One pass of the radial blur towards the sun; repeated passes lengthen the streaks.
const char* const kShaftBlurFragment = FULLSCREEN_FRAGMENT_HEAD R"(
uniform sampler2D uSource;
uniform vec2 uSunScreen;
uniform float uBlurStep;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec2 delta = (uSunScreen - uv) * uBlurStep;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 6; ++i) {
    sum += texture(uSource, uv).rgb;
    uv += delta;
  }
  fragColor = vec4(sum / 6.0, 1.0);
}
)";

// Screen-blends the streaks over the picture.
const char* const kShaftCompositeFragment = FULLSCREEN_FRAGMENT_HEAD R"(
uniform sampler2D uSource;
uniform sampler2D uShafts;
uniform vec3 uShaftColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 scene = texture(uSource, uv).rgb;
  vec3 shafts = clamp(texture(uShafts, uv).rgb * uShaftColor, 0.0, 1.0);
  fragColor = vec4(1.0 - (1.0 - scene) * (1.0 - shafts), 1.0);
}
)";

#undef FULLSCREEN_FRAGMENT_HEAD

const Named kAll[] = {
    {"surface vertex", kSurfaceVertex},
    {"surface fragment", kSurfaceFragment},
    {"shadow vertex", kShadowVertex},
    {"shadow fragment", kShadowFragment},
    {"fullscreen vertex", kFullscreenVertex},
    {"sky fragment", kSkyFragment},
    {"particle vertex", kParticleVertex},
    {"particle fragment", kParticleFragment},
    {"shaft mask fragment", kShaftMaskFragment},
    {"shaft blur fragment", kShaftBlurFragment},
    {"shaft composite fragment", kShaftCompositeFragment},
};

}  // namespace source

}  // namespace rv::gl
