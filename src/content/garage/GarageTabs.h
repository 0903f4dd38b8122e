#pragma once
// The garage's tab row and its eight tabs, built as widgets on the garage's canvas and bound to the
// garage's operations: graphics, sound, language, info, drive mode, paint, wheels and tuning.
namespace rv {
class Garage;
class Widget;
}  // namespace rv

namespace rv::content {

// Slots in the wheel and stage lists; options beyond them are not listed.
inline constexpr int kTuningSlots = 6;

// Fills the tab records of `garage.UI` with new widgets under `canvas`, every tab closed.
void BuildGarageTabs(Widget& canvas, Garage& garage);

}  // namespace rv::content
