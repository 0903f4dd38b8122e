#pragma once
// The run's telemetry as text: a header line of fixed column names, then one row per sample, the
// numbers written with '.' as the decimal point whatever the locale, in the fewest digits that read
// back to the same value. Reading takes only what writing makes: a file that has anything else, or
// a value outside what a run can hold, is refused whole, so a damaged file never draws a wrong chart.
#include <iosfwd>
#include <string>
#include <vector>

#include "play/TelemetrySeries.h"

namespace rv {

inline constexpr const char* kTelemetryHeader =
    "distance_m,speed_kmh,throttle,brake,gear,rpm,abs,traction_control,stability_braking,near_misses";

void WriteTelemetryCsv(std::ostream& out, const std::vector<TelemetrySample>& samples);
// The samples of text WriteTelemetryCsv wrote, from its header line on. False, with `error` naming
// the line and what is wrong with it, for anything else; `samples` is then left empty.
bool ReadTelemetryCsv(std::istream& in, std::vector<TelemetrySample>& samples, std::string& error);

}  // namespace rv
