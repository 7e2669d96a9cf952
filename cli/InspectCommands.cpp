// info, list and verify: they read a pak and write nothing.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "Commands.h"
#include "IoStoreCommands.h"
#include "Listing.h"
#include "Options.h"
#include "PakView.h"
#include "base/Sha1.h"
#include "pak/JobRun.h"
#include "pak/KeyCheck.h"
#include "pak/OpenedPak.h"
#include "pak/PakFormatError.h"
#include "pak/PakVerify.h"

namespace pakmole::cli {
namespace {

// Runs body on the pak the options name; an unreadable pak ends with status
// 2 and a message.
template <typename Body>
int WithPak(const Options& options, Body body) {
    try {
        OpenedPak view(options.pak, options.key);
        return body(view, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pakmole: %s\n", e.what());
        return kUnreadable;
    }
}

const char* HashCheckText(IndexHashCheck check) {
    switch (check) {
        case IndexHashCheck::Matches: return "matches";
        case IndexHashCheck::Differs: return "DIFFERS";
        case IndexHashCheck::NotStored: break;
    }
    return "not stored";
}

// Before version 15 every encrypted pak uses ECB; one with nothing
// encrypted uses none.
std::string EncryptionText(const PakFooter& footer, bool anythingEncrypted) {
    if (!anythingEncrypted) return "none";
    switch (footer.encryption) {
        case PakEncryption::None: return "none";
        case PakEncryption::AesEcb: return "AES-256-ECB";
        case PakEncryption::AesCtr: return "AES-256-CTR";
    }
    return "unknown (" + std::to_string(static_cast<int>(footer.encryption)) + ")";
}

int RunInfo(const Options& options) {
    if (IsIoStoreToc(options.pak)) return RunIoStoreInfo(options);
    return WithPak(options,
                   [](OpenedPak& view, const Options& options) {
                       const PakIndex& index = view.index;
                       const PakFooter& footer = index.footer;
                       std::map<std::string, int> methods;
                       int encrypted = 0, deleted = 0;
                       for (const PakEntry& entry : index.entries) {
                           ++methods[MethodName(footer, entry)];
                           encrypted += entry.encrypted;
                           deleted += entry.deleted;
                       }
                       std::printf("file:               %s\n", options.pak.c_str());
                       std::printf("version:            %s (footer of %lld bytes)\n", footer.VersionName().c_str(),
                                   static_cast<long long>(footer.footerSize));
                       std::string mountPoint = index.mountPoint;
                       std::replace(mountPoint.begin(), mountPoint.end(), '\\', '/');
                       std::printf("mount point:        %s\n", mountPoint.c_str());
                       std::printf("entries:            %zu\n", index.entries.size());
                       if (deleted) std::printf("delete records:     %d\n", deleted);
                       std::printf("compression:        ");
                       const char* separator = "";
                       for (const auto& [name, count] : methods) {
                           std::printf("%s%s (%d)", separator, name.c_str(), count);
                           separator = ", ";
                       }
                       std::printf("%s\n", methods.empty() ? "none" : "");
                       std::printf("encrypted index:    %s\n", footer.indexEncrypted ? "yes" : "no");
                       std::printf("encrypted entries:  %d\n", encrypted);
                       if (footer.version >= 4)
                           std::printf("encryption method:  %s\n",
                                       EncryptionText(footer, encrypted > 0 || footer.indexEncrypted).c_str());
                       if (footer.hasPakchunkIndex)
                           std::printf("pakchunk index:     %d%s\n", footer.pakchunkIndex,
                                       footer.pakchunkIndex == -1 ? " (none)" : "");
                       if (footer.version >= 10)
                           std::printf("directory index:    %s\n", index.flatDirectoryIndex ? "flat" : "nested");
                       std::printf("index hash:         %s\n", HashCheckText(index.hashCheck));
                       if (!index.damage.empty()) std::printf("damage:             %s\n", index.damage.c_str());
                       return index.damage.empty() ? kAllExtracted : kSomeFailed;
                   });
}

int RunList(const Options& options) {
    if (IsIoStoreToc(options.pak)) return RunIoStoreList(options);
    return WithPak(options,
                   [](OpenedPak& view, const Options& options) {
                       const PakFooter& footer = view.index.footer;
                       std::vector<ListRow> rows;
                       for (const PakEntry& entry : view.index.entries)
                           rows.push_back({DisplayName(entry), entry.uncompressedSize, entry.size,
                                           MethodName(footer, entry), entry.encrypted, {}});
                       PrintListing(rows, options.json);
                       if (!view.index.damage.empty()) {
                           std::fprintf(stderr, "pakmole: %s\n", view.index.damage.c_str());
                           return kSomeFailed;
                       }
                       return kAllExtracted;
                   });
}

int RunVerify(const Options& options) {
    if (IsIoStoreToc(options.pak)) return RunIoStoreVerify(options);
    return WithPak(options,
                   [](OpenedPak& view, const Options&) {
                       const VerifySummary summary = VerifyPak(
                           view, [](const PakEntry& entry, EntryVerdict verdict, const std::string& why) {
                               const std::string name = DisplayName(entry);
                               switch (verdict) {
                                   case EntryVerdict::Differs:
                                       std::fprintf(stderr, "pakmole: differs: %s\n", name.c_str());
                                       break;
                                   case EntryVerdict::NeedsKey:
                                       std::fprintf(stderr, "pakmole: the key is needed to verify %s\n", name.c_str());
                                       break;
                                   case EntryVerdict::Unreadable:
                                       std::fprintf(stderr, "pakmole: cannot verify %s: %s\n", name.c_str(), why.c_str());
                                       break;
                                   case EntryVerdict::Matches:
                                   case EntryVerdict::NoHash: break;
                               }
                           });
                       if (summary.keyCheck == KeyCheck::CouldNotCheck) std::fprintf(stderr, "pakmole: %s\n", kKeyNotChecked);
                       std::printf("%d of %d entries match their SHA-1", summary.matching,
                                   summary.matching + summary.differing + summary.needKey);
                       if (summary.unhashed) std::printf(" (%d have no hash stored)", summary.unhashed);
                       if (summary.needKey)
                           std::printf(" (%d encrypted need the key to be verified)", summary.needKey);
                       std::printf("\n");
                       if (summary.differing || !view.index.damage.empty()) return kSomeFailed;
                       return summary.needKey ? kUnreadable : kAllExtracted;
                   });
}

}  // namespace

const Command kInfoCommand = {Form::Info, RunInfo,
    "Prints the pak's version and footer, mount point, entry count, compression\n"
    "methods, what is encrypted and how, the pakchunk index (version 14 and\n"
    "later), whether the directory index is flat or nested (version 10 and later),\n"
    "and whether the index matches its stored hash.\n"};

const Command kListCommand = {Form::List, RunList,
    "One line per entry: name, size, stored size, method, encrypted (tab-separated),\n"
    "or with --json one array of objects for scripts.\n"};

const Command kVerifyCommand = {Form::Verify, RunVerify,
    "Checks every entry's bytes against the SHA-1 the pak records for them and\n"
    "lists the entries that do not match (exit status 1 if any). An encrypted\n"
    "entry whose hash covers its decrypted bytes needs the key (exit status 2\n"
    "without it); a key that does not open the pak is refused (exit status 2).\n"};

}  // namespace pakmole::cli
