/*
 * Starts a program with its stdout and stderr going to two temporary files, then polls until it
 * ends or its time runs out, sending the requested interrupt on the way. The output is read back
 * only after the waiting is over, so a killed child still shows what it had written. Whenever the
 * child does not exit by itself, failure says why and exitCode keeps its -1.
 */
#include "app/Child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

extern char** environ;

namespace rv::test {

namespace {

constexpr std::chrono::seconds kChildTimeout{60};
constexpr std::chrono::milliseconds kPollInterval{5};

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

std::string ReadAll(FILE* f) {
  std::string text;
  // The child wrote through a duplicate of this descriptor, which shares its file position, so
  // reading would otherwise begin at the end.
  std::rewind(f);
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

std::vector<std::string> ChildEnv(const ChildEnvironment& env) {
  auto dropped = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    for (const auto& u : env.unset)
      if (u == name) return true;
    // A name that is set loses its inherited entry too, or the child would get it twice: "A=2" in
    // set drops "A=1".
    for (const auto& s : env.set)
      if (s.substr(0, s.find('=')) == name) return true;
    return false;
  };
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e)
    if (!dropped(*e)) out.emplace_back(*e);
  out.insert(out.end(), env.set.begin(), env.set.end());
  return out;
}

// The pointers lead into the strings' own buffers, so the strings must stay alive and unchanged
// until the spawn; the closing null marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

std::string ChildResult::lastOutLine() const {
  std::string text = out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const size_t nl = text.rfind('\n');
  // "a\nb\n\n" gives "b"; text without a line break is returned whole.
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

std::vector<std::string> ChildResult::errLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string RoadvaneBinary() {
  const char* path = std::getenv("ROADVANE_BINARY");
  return path ? path : "";
}

ChildResult RunChild(const std::vector<std::string>& argv, const ChildEnvironment& env,
                     std::optional<std::chrono::milliseconds> interruptAfter) {
  ChildResult result;
  // Files, unlike pipes, cannot fill up and block a child whose output is read only at the end.
  File out(std::tmpfile(), &std::fclose);
  File err(std::tmpfile(), &std::fclose);
  if (!out || !err) {
    result.failure = "no temporary files for the child's output";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);

  std::vector<std::string> args = argv;
  std::vector<std::string> envStrings = ChildEnv(env);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(envStrings);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.failure = "could not start " + argv[0];
    return result;
  }

  int status = 0;
  const auto started = std::chrono::steady_clock::now();
  pid_t waited = 0;
  // With WNOHANG the result is 0 while the child runs, its pid once it has ended and -1 on an
  // error; the branches below rely on this.
  while ((waited = waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < started + kChildTimeout) {
    if (interruptAfter && std::chrono::steady_clock::now() >= started + *interruptAfter) {
      kill(pid, SIGINT);
      // Cleared so that the signal is sent once and not at every poll.
      interruptAfter.reset();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  if (waited == 0) {
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so it leaves no zombie and writes nothing more.
    waitpid(pid, &status, 0);
    result.failure = argv[0] + " did not finish within a minute";
  } else if (waited < 0) {
    result.failure = "lost the child " + argv[0];
  } else if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.failure = argv[0] + " ended by signal " + std::to_string(WTERMSIG(status));
  }
  result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

}  // namespace rv::test
