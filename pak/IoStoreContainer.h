#pragma once
// An IoStore container opened for reading: its table of contents, its data
// files (X.ucas, then X_s1.ucas, X_s2.ucas... for further partitions), the
// key, and the names of its chunks from the directory index, decrypted
// first when the container is encrypted.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "IoStoreDirectoryIndex.h"
#include "IoStoreToc.h"
#include "PakDecryptor.h"
#include "base/AesKey.h"
#include "base/FileStream.h"

namespace pakmole {

struct IoStoreContainer {
    std::string tocPath;
    IoStoreToc toc;
    std::vector<std::string> partitionPaths;
    std::vector<std::unique_ptr<TStream>> partitions;  // one per partition, in order
    // The identities of every file of the container (its table of contents
    // and data files), which nothing extracted may overwrite.
    std::vector<FileIdentity> identities;
    std::unique_ptr<PakDecryptor> decryptor;  // null: no key given
    IoStoreDirectoryIndex index;              // empty when the container has none

    // The partitions as the extraction engine takes its sources: a piece's
    // source is its partition's number.
    std::vector<TStream*> Sources() const;
};

// The data file of each partition of the container whose table of contents
// is at tocPath: its name without ".utoc", then ".ucas" or "_s<i>.ucas".
std::vector<std::string> IoStorePartitionPaths(const std::string& tocPath, uint32_t partitionCount);

// Opens the container. Raises the platform's file-open error for the table
// of contents, EIoStoreFormatError for a damaged or unsupported one and for
// a partition file that cannot be opened (naming it), and EIoStoreKeyError
// when the container is encrypted and no key is given (Missing) or the key
// does not open it (Wrong: its directory index does not parse, or a chunk
// read with it does not match its hash).
std::unique_ptr<IoStoreContainer> OpenIoStore(const std::string& tocPath, const std::optional<AesKey>& key,
                                              FileMode mode = FileMode::OpenRead);

// Reads the directory index of a container whose table of contents is read
// and whose key is set (or not), decrypting it first; raises as OpenIoStore.
// OpenIoStore's first step, for containers held in memory too.
void OpenIoStoreIndex(IoStoreContainer& container);

}  // namespace pakmole
