#pragma once
// Every scripted driver, by the name --drive takes.
namespace rv::drivers {

class DriverRegistry;

void RegisterDrivers(DriverRegistry& drivers);

}  // namespace rv::drivers
