#pragma once
// Runs the built roadvane (or another program) as a child process with fixed arguments and
// collects what it printed.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rv::test {

struct ChildResult {
  int exitCode = -1;    // -1 when the child did not exit by itself
  std::string out;      // stdout
  std::string err;      // stderr
  std::string failure;  // why the child could not be run or waited for; empty when it ran

  std::string lastOutLine() const;
  std::vector<std::string> errLines() const;
};

struct ChildEnvironment {
  std::vector<std::string> unset;  // variable names the child does not get
  std::vector<std::string> set;    // "NAME=value", replacing what the test's own environment has
};

// The path of the built game, from ROADVANE_BINARY (CTest sets it); empty when unset.
std::string RoadvaneBinary();

// Runs `argv` (argv[0] is looked up on PATH) and waits for it, killing it after a minute. With
// `interruptAfter` it sends the child SIGINT, as Ctrl+C would, once that much time has passed.
ChildResult RunChild(const std::vector<std::string>& argv, const ChildEnvironment& env = {},
                     std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt);

}  // namespace rv::test
