#include "play/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace rv::replay_shelf {

namespace fs = std::filesystem;

namespace {

constexpr int kNumberDigits = 6;

struct Shelved {
  long number;
  fs::path path;
};

// The level's files, oldest first. Only names of the game's own form count.
std::vector<Shelved> RunsOf(const std::string& folder, const std::string& level) {
  std::vector<Shelved> runs;
  std::error_code ec;
  const std::string prefix = level + "-";
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec) || e.path().extension() != kExtension || !name.starts_with(prefix)) continue;
    const std::string digits = e.path().stem().string().substr(prefix.size());
    long number = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (err != std::errc() || end != digits.data() + digits.size()) continue;
    runs.push_back({number, e.path()});
  }
  std::sort(runs.begin(), runs.end(), [](const Shelved& a, const Shelved& b) { return a.number < b.number; });
  return runs;
}

// The best run's place among `runs` of `level` by money, and the run itself.
std::optional<std::pair<size_t, Replay>> BestOf(const std::vector<Shelved>& runs, const std::string& level) {
  std::optional<std::pair<size_t, Replay>> best;
  for (size_t i = 0; i < runs.size(); ++i) {
    std::string error;
    std::optional<Replay> r = LoadReplay(runs[i].path.string(), error);
    // A file put here under the level's name is not its run, whatever it holds.
    if (r && r->level != level) error = "it is a run of " + r->level + ", not of " + level;
    if (!r || !error.empty()) {
      log::Warning("replay " + runs[i].path.string() + " skipped: " + error);
      continue;
    }
    if (!best || r->result.money > best->second.result.money) best.emplace(i, std::move(*r));
  }
  return best;
}

}  // namespace

std::string FolderOf(const Store& store) {
  if (store.path().empty()) return {};
  return (fs::path(store.path()).parent_path() / kFolder).string();
}

std::string NextPath(const std::string& folder, const std::string& level) {
  const std::vector<Shelved> runs = RunsOf(folder, level);
  const long next = runs.empty() ? 1 : runs.back().number + 1;
  char number[32];
  std::snprintf(number, sizeof number, "%0*ld", kNumberDigits, next);
  return (fs::path(folder) / (level + "-" + number + kExtension)).string();
}

std::optional<Replay> Best(const std::string& folder, const std::string& level) {
  auto best = BestOf(RunsOf(folder, level), level);
  if (!best) return std::nullopt;
  return std::move(best->second);
}

void Rotate(const std::string& folder, const std::string& level, int cap) {
  const std::vector<Shelved> runs = RunsOf(folder, level);
  if (runs.size() <= static_cast<size_t>(cap)) return;
  const auto best = BestOf(runs, level);
  size_t excess = runs.size() - static_cast<size_t>(cap);
  for (size_t i = 0; i < runs.size() && excess > 0; ++i) {
    if (best && best->first == i) continue;
    std::error_code ec;
    fs::remove(runs[i].path, ec);
    if (ec) log::Warning("replay " + runs[i].path.string() + " could not be removed: " + ec.message());
    --excess;
  }
}

}  // namespace rv::replay_shelf
