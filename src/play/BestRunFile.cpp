#include "play/BestRunFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "play/TelemetryCsv.h"

namespace rv {

namespace fs = std::filesystem;

namespace {

// The first line: what the file is, and the money of its run.
constexpr const char* kSignature = "roadvane best run,";
// Far beyond what a full series takes: a larger file is not one of these, and is not read at all.
constexpr std::uintmax_t kLargestFile = 1 << 20;  // bytes
constexpr const char* kUnfinishedSuffix = ".new";

std::optional<int> ParseMoney(const std::string& line) {
  const std::string signature = kSignature;
  if (line.rfind(signature, 0) != 0) return std::nullopt;
  int money = 0;
  const char* begin = line.data() + signature.size();
  const char* end = line.data() + line.size();
  const auto [ptr, ec] = std::from_chars(begin, end, money);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return money;
}

}  // namespace

BestRunFile::BestRunFile(const std::string& folder, int level)
    : path_((fs::path(folder) / ("telemetry-best-" + std::to_string(level) + ".csv")).string()) {}

std::optional<BestRun> BestRunFile::Load() const {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return std::nullopt;
  const auto refuse = [this](const std::string& why) {
    log::Warning("the best run " + path_ + " " + why + "; the chart has no best run to compare with");
    return std::nullopt;
  };
  const std::uintmax_t size = fs::file_size(path_, ec);
  if (ec || size > kLargestFile) return refuse("is not a file of the game's size");
  std::ifstream in(path_, std::ios::binary);
  std::string first;
  if (!in || !std::getline(in, first)) return refuse("cannot be read");
  const std::optional<int> money = ParseMoney(first);
  if (!money) return refuse("is not a best run of the game");
  BestRun run{*money, {}};
  std::string error;
  if (!ReadTelemetryCsv(in, run.samples, error)) return refuse("is damaged: " + error);
  return run;
}

bool BestRunFile::KeepIfBetter(const BestRun& run, const std::optional<BestRun>& best) const {
  if (best && run.money <= best->money) return false;
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  // Written beside it and moved into place whole: a write cut short leaves the best run kept before.
  const std::string unfinished = path_ + kUnfinishedSuffix;
  {
    std::ofstream out(unfinished, std::ios::binary | std::ios::trunc);
    out << kSignature << std::to_string(run.money) << '\n';
    WriteTelemetryCsv(out, run.samples);
    out.close();
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) fs::rename(unfinished, path_, ec);
  if (!ec) return true;
  const std::string why = ec.message();
  fs::remove(unfinished, ec);
  log::Warning("the best run could not be kept in " + path_ + ": " + why);
  return false;
}

}  // namespace rv
