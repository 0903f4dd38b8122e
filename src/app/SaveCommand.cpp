#include "app/SaveCommand.h"

#include <cstdio>

#include "app/Runner.h"
#include "content/cars/SavedCarKeys.h"
#include "persistence/Keys.h"
#include "persistence/SaveFile.h"
#include "platform/store/Store.h"

namespace rv::app {

int RunSaveCommand(const Options& o) {
  Store store(o.engine.dataFolder());
  // The game mends the kinds at every start; a save written before that would leave such keys out.
  keys::MendKinds(store);
  const SavedCars cars = content::SavedCarKeys();
  std::string error;
  const bool exporting = !o.exportSave.empty();
  const int count = exporting ? save_file::Export(store, cars, o.exportSave, error)
                              : save_file::Import(store, cars, o.importSave, error);
  if (count < 0) {
    std::fprintf(stderr, "roadvane: %s\n", error.c_str());
    return kExitFailure;
  }
  std::printf(exporting ? "wrote %d keys to %s\n" : "read %d keys from %s\n", count,
              (exporting ? o.exportSave : o.importSave).c_str());
  return kExitOk;
}

}  // namespace rv::app
