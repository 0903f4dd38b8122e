#pragma once
// The language the game speaks: the player's stored choice, or the system's while there is none.
// The start scene, the garage and the level all settle it here, so that none of them is left with
// a code it has no texts for.
#include "platform/core/Device.h"

namespace rv {

class Store;

namespace language {

// The language the game starts in on a system set to `system`: Russian on a Russian or Ukrainian
// system, English on every other.
int ForSystem(SystemLanguage system);
// "language" when it holds Russian or English. Otherwise the system's language: silently while
// nothing is chosen yet (0 or absent), with a warning for any other stored code.
int Read(const Store& store);
// The language a "language" code speaks; any code but Russian's speaks English.
SystemLanguage Spoken(int languageCode);

}  // namespace language
}  // namespace rv
