#pragma once
// Checks each entry's stored bytes against the SHA-1 its pak records. An
// encrypted entry whose hash is not of its stored bytes may have been hashed
// before it was encrypted, which only the key can show.
#include <functional>
#include <string>

#include "KeyCheck.h"
#include "OpenedPak.h"

namespace pakmole {

enum class EntryVerdict {
    Matches,
    Differs,
    NeedsKey,    // encrypted, its hash not of its stored bytes, and no key given
    NoHash,      // the pak records no hash for it
    Unreadable,  // its data cannot be read (the reason goes with it)
};

struct VerifySummary {
    KeyCheck keyCheck = KeyCheck::NotNeeded;
    int matching = 0, differing = 0, needKey = 0, unhashed = 0;
};

// Verifies every entry but delete records; each verdict is told as it is
// found (with why for Unreadable). A key that does not open the pak raises
// EPakKeyError before any entry is read.
VerifySummary VerifyPak(OpenedPak& pak,
                        const std::function<void(const PakEntry&, EntryVerdict, const std::string& why)>& told);

}  // namespace pakmole
