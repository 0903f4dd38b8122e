#include "play/PauseAndStolknovenie.h"

namespace rv {

void PauseAndStolknovenie::Awake() { Memory.Load(store()); }

void PauseAndStolknovenie::Start() { Memory.SetUpToggles(); }

}  // namespace rv
