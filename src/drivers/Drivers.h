#pragma once
// Every scripted driver, by the name --drive takes.
namespace rv {
class DriverRegistry;
}  // namespace rv

namespace rv::content {

void RegisterDrivers(DriverRegistry& drivers);

}  // namespace rv::content
