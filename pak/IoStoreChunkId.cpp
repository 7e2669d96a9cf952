#include "IoStoreChunkId.h"

#include <iterator>

#include "IoStoreCursor.h"

namespace pakmole {
namespace {

// Before version 5 the table of contents comes from the 4.x engines.
constexpr int kFirstVersionWithLaterTypes = 5;

constexpr const char* kEarlyTypes[] = {
    "Invalid",          "InstallManifest",       "ExportBundleData",  "BulkData",
    "OptionalBulkData", "MemoryMappedBulkData",  "LoaderGlobalMeta",  "LoaderInitialLoadMeta",
    "LoaderGlobalNames", "LoaderGlobalNameHashes", "ContainerHeader", "ShaderCodeLibrary",
    "ShaderCode"};
constexpr const char* kLaterTypes[] = {
    "Invalid",           "ExportBundleData", "BulkData",          "OptionalBulkData",
    "MemoryMappedBulkData", "ScriptObjects", "ContainerHeader",   "ExternalFile",
    "ShaderCodeLibrary", "ShaderCode",       "PackageStoreEntry", "DerivedData",
    "EditorDerivedData", "PackageResource"};

}  // namespace

uint64_t IoStoreChunkId::Id() const { return LoadLittle(bytes.data(), 8); }

std::string ChunkIdHex(const IoStoreChunkId& id) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : id.bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string ChunkTypeName(uint8_t type, int tocVersion) {
    if (tocVersion < kFirstVersionWithLaterTypes) {
        if (type < std::size(kEarlyTypes)) return kEarlyTypes[type];
    } else if (type < std::size(kLaterTypes)) {
        return kLaterTypes[type];
    }
    return "Type" + std::to_string(type);
}

}  // namespace pakmole
