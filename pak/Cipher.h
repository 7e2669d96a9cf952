#pragma once
// How a run of a container's bytes is encrypted: AES-256 in ECB mode, or in
// counter mode with an IV and a block counter. Paks name it by a byte of
// their footer (version 15; earlier ones use ECB), with these values.
#include <cstdint>

namespace pakmole {

enum class Cipher : uint8_t { None = 0, AesEcb = 1, AesCtr = 2 };

}  // namespace pakmole
