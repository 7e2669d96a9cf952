#pragma once
// Whether the key given opens an encrypted container, found before anything
// is written. Its directory index parsing is the first sign; from version 8
// on, one chunk read with the key must also match its recorded hash (a
// chunk whose blocks decode without the game's Oodle library: the container
// header is stored raw in every compressed container).
#include "IoStoreContainer.h"

namespace pakmole {

// Raises EIoStoreKeyError (Wrong) when the chunk checked does not match;
// does nothing when no chunk can be checked. A stored chunk that cannot be
// read at all raises its own reason.
void CheckIoStoreKey(const IoStoreContainer& container);

}  // namespace pakmole
