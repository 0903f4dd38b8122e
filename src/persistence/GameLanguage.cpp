#include "persistence/GameLanguage.h"

#include <string>

#include "persistence/Keys.h"
#include "platform/core/Log.h"

namespace rv::language {

int ForSystem(SystemLanguage system) {
  return system == SystemLanguage::Russian || system == SystemLanguage::Ukrainian ? keys::kRussian
                                                                                  : keys::kEnglish;
}

int Read(const Store& store) {
  const int stored = keys::Read(store, keys::kLanguage);
  if (stored == keys::kRussian || stored == keys::kEnglish) return stored;
  const int system = ForSystem(Device::systemLanguage());
  if (stored != keys::kLanguage.defaultValue)
    log::Warning("the saved language " + std::to_string(stored) + " is not a language; using the system's, " +
                 std::to_string(system));
  return system;
}

SystemLanguage Spoken(int languageCode) {
  return languageCode == keys::kRussian ? SystemLanguage::Russian : SystemLanguage::English;
}

}  // namespace rv::language
