#include "OpenedPak.h"

namespace pakmole {

OpenedPak::OpenedPak(const std::string& path, const std::optional<AesKey>& key, FileMode mode) : file(path, mode) {
    if (key) decryptor = std::make_unique<PakDecryptor>(*key);
    index = ReadPakIndex(file, path, decryptor.get());
}

}  // namespace pakmole
