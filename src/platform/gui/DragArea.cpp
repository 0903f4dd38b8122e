/*
 * Follows one pointer at a time: the first to land fills dragging_, and others are ignored until
 * it lifts.
 */
#include "platform/gui/DragArea.h"

namespace rv {

void DragArea::PointerDown(const Pointer& p) {
  if (dragging_) return;
  dragging_ = p.id;
  if (onDrag) onDrag();
}

void DragArea::PointerMove(const Pointer& p) {
  if (dragging_ == p.id && onDrag) onDrag();
}

void DragArea::PointerUp(const Pointer& p) {
  if (dragging_ == p.id) dragging_.reset();
}

}  // namespace rv
