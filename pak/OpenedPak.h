#pragma once
// A pak opened with a key: its file, its index read and decrypted, and the
// key kept for its entries.
#include <memory>
#include <optional>
#include <string>

#include "PakDecryptor.h"
#include "PakIndex.h"
#include "base/AesKey.h"
#include "base/FileStream.h"

namespace pakmole {

struct OpenedPak {
    // Raises the platform's file-open error, EPakFormatError for what is no
    // readable pak, and EPakKeyError when the index needs a key that was not
    // given or that does not open it.
    OpenedPak(const std::string& path, const std::optional<AesKey>& key, FileMode mode = FileMode::OpenRead);

    TFileStream file;
    std::unique_ptr<PakDecryptor> decryptor;
    PakIndex index;
};

}  // namespace pakmole
