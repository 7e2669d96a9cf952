#include "IoStoreContainer.h"

#include <cctype>

#include "IoStoreError.h"
#include "IoStoreKeyCheck.h"

namespace pakmole {
namespace {

std::string WithoutTocSuffix(const std::string& tocPath) {
    static const std::string kSuffix = ".utoc";
    if (tocPath.size() >= kSuffix.size()) {
        const std::string tail = tocPath.substr(tocPath.size() - kSuffix.size());
        bool same = true;
        for (std::size_t i = 0; i < tail.size(); ++i)
            same = same && static_cast<char>(std::tolower(static_cast<unsigned char>(tail[i]))) == kSuffix[i];
        if (same) return tocPath.substr(0, tocPath.size() - kSuffix.size());
    }
    return tocPath;
}

}  // namespace

std::vector<TStream*> IoStoreContainer::Sources() const {
    std::vector<TStream*> sources;
    for (const auto& partition : partitions) sources.push_back(partition.get());
    return sources;
}

std::vector<std::string> IoStorePartitionPaths(const std::string& tocPath, uint32_t partitionCount) {
    const std::string base = WithoutTocSuffix(tocPath);
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < partitionCount; ++i)
        paths.push_back(i == 0 ? base + ".ucas" : base + "_s" + std::to_string(i) + ".ucas");
    return paths;
}

void OpenIoStoreIndex(IoStoreContainer& container) {
    IoStoreToc& toc = container.toc;
    if (toc.encryption != Cipher::None && !container.decryptor) throw EIoStoreKeyError(EIoStoreKeyError::Kind::Missing);
    if (toc.directoryIndex.empty()) return;
    std::vector<unsigned char> bytes = toc.directoryIndex;
    if (toc.encryption != Cipher::None) {
        if (toc.encryption == Cipher::AesEcb && bytes.size() % 16 != 0)
            throw EIoStoreFormatError("The container's encrypted directory index is not a whole number of blocks.");
        container.decryptor->Decrypt(toc.encryption, toc.ivs.empty() ? AesCtrIv{} : toc.ivs.back(), 0, bytes.data(),
                                     bytes.size());
        try {
            container.index = ReadIoStoreDirectoryIndex(bytes.data(), bytes.size(), toc.chunkIds.size());
        } catch (const EIoStoreFormatError&) {
            throw EIoStoreKeyError(EIoStoreKeyError::Kind::Wrong);
        }
        return;
    }
    container.index = ReadIoStoreDirectoryIndex(bytes.data(), bytes.size(), toc.chunkIds.size());
}

std::unique_ptr<IoStoreContainer> OpenIoStore(const std::string& tocPath, const std::optional<AesKey>& key,
                                              FileMode mode) {
    auto container = std::make_unique<IoStoreContainer>();
    container->tocPath = tocPath;
    {
        TFileStream file(tocPath, mode);
        container->toc = ReadIoStoreToc(file);
        container->identities.push_back(file.Identity());
    }
    if (key) container->decryptor = std::make_unique<PakDecryptor>(*key);
    OpenIoStoreIndex(*container);
    container->partitionPaths = IoStorePartitionPaths(tocPath, container->toc.partitionCount);
    for (const std::string& path : container->partitionPaths) {
        try {
            auto partition = std::make_unique<TFileStream>(path, mode);
            container->identities.push_back(partition->Identity());
            container->partitions.push_back(std::move(partition));
        } catch (const EFileError& e) {
            throw EIoStoreFormatError(std::string("The container's data cannot be read. ") + e.what());
        }
    }
    if (container->decryptor && container->toc.encryption != Cipher::None) CheckIoStoreKey(*container);
    return container;
}

}  // namespace pakmole
