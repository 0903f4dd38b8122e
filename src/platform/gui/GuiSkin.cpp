/*
 * Finds named styles, and stores a copy of the label style under an unknown name, so later lookups
 * of it succeed without a warning.
 */
#include "platform/gui/GuiSkin.h"

#include "platform/core/Log.h"

namespace rv {

GuiStyle& GuiSkin::GetStyle(const std::string& name) {
  auto it = styles_.find(name);
  if (it != styles_.end()) return it->second;
  log::Warning("the GUI skin has no style \"" + name + "\"; it is drawn as a plain label");
  return styles_.emplace(name, label).first->second;
}

}  // namespace rv
