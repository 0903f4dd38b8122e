// The renderer's one set of shaders as each kind of OpenGL receives it: the right prelude first,
// and nothing in the sources that OpenGL ES 3.0 lacks.
#include <gtest/gtest.h>

#include <regex>

#include "GlShaders.h"

namespace rv::gl {
namespace {

struct Expected {
  Api api;
  const char* versionLine;
  bool precision;  // the prelude sets every type's precision
};

constexpr Expected kApis[] = {
    {Api::Desktop, "#version 330 core\n", false},
    {Api::Es, "#version 300 es\n", true},
};

// Words of desktop GLSL (or of ES beyond 3.0) that an OpenGL ES 3.0 compiler refuses, and the
// prelude's own lines, which a source repeating would contradict.
constexpr const char* kForbidden[] = {
    "#version",       "#extension",      "precision",       "texture2D",     "gl_FragColor",
    "gl_FragData",    "attribute",       "varying",         "EmitVertex",    "EndPrimitive",
    "gl_PrimitiveID", "gl_Layer",        "noperspective",   "double",        "dvec[234]",
    "dmat[234]",      "gl_ClipDistance", "textureQueryLod", "textureGather", "binding",
    "sampler1D",      "sampler2DRect",   "samplerBuffer",   "imageLoad",     "subroutine",
};

TEST(ShaderPrelude, EachKindOfOpenGlGetsItsOwnVersionAndPrecision) {
  for (const Expected& e : kApis) {
    const std::string prelude = Prelude(e.api);
    EXPECT_EQ(prelude.rfind(e.versionLine, 0), 0u) << prelude;
    for (const char* type : {"float", "int", "sampler2D", "sampler2DShadow"}) {
      const bool set = prelude.find(std::string("precision highp ") + type + ";") != std::string::npos;
      EXPECT_EQ(set, e.precision) << type << " in\n" << prelude;
    }
    for (const source::Named& s : source::kAll) {
      const std::string text = StageText(e.api, "#define UNLIT\n", s.text);
      SCOPED_TRACE(s.name);
      EXPECT_EQ(text.rfind(prelude, 0), 0u) << "the prelude comes first";
      EXPECT_EQ(text.find("#version", 1), std::string::npos) << "one version line";
      EXPECT_NE(text.find("#define UNLIT\n", prelude.size()), std::string::npos);
      EXPECT_NE(text.find(s.text), std::string::npos);
    }
  }
}

TEST(ShaderPrelude, SourcesUseNothingOpenGlEs30Lacks) {
  for (const source::Named& s : source::kAll)
    for (const char* word : kForbidden)
      EXPECT_FALSE(std::regex_search(s.text, std::regex(std::string("(^|[^A-Za-z0-9_])") + word + "\\b")))
          << s.name << " uses " << word;
}

}  // namespace
}  // namespace rv::gl
