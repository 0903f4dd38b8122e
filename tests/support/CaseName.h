#pragma once
// Readable names for table cases that carry a `what`: "3_mode_1_up_above_6000_rpm". (Each table
// also gives its case a PrintTo, so that gtest does not print the case as bytes.)
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rv::test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = std::to_string(info.index) + "_";
    for (const char* c = info.param.what; *c; ++c)
      name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
  }
};

}  // namespace rv::test
