#pragma once
// The garage on screen, as the drives find it: the scene's garage, and its agreement.
namespace rv {
class Engine;
class Garage;
}  // namespace rv

namespace rv::drivers {

// The object name of the agreement's accept button.
inline constexpr const char* kAcceptButton = "Accept";

// The garage of the running scene, or null.
Garage* GarageOf(Engine& engine);

// True when the garage runs with the agreement accepted before and not on screen: a drive that
// came to accept it goes on.
bool AgreementAlreadyAccepted(Engine& engine);

}  // namespace rv::drivers
