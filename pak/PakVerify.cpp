#include "PakVerify.h"

#include <algorithm>
#include <array>
#include <vector>

#include "PakFormatError.h"
#include "PakPlan.h"
#include "base/Exceptions.h"
#include "base/Sha1.h"

namespace pakmole {
namespace {

using Digest = std::array<uint8_t, 20>;

EntryVerdict VerifyEntry(OpenedPak& pak, const PakEntry& entry, std::vector<unsigned char>& buffer,
                         const Digest& expected) {
    const EntryData data = LocateEntryData(pak.file, pak.index.footer, entry);
    const bool decrypts = entry.encrypted && pak.decryptor;
    const int64_t length = decrypts ? StoredLength(entry, entry.size) : entry.size;
    if (entry.size < 0 || data.dataStart > pak.file.Size() - length)
        throw Exception("its data runs past the end of the file");
    if (decrypts && pak.index.footer.encryption == PakEncryption::AesCtr && !entry.hasIv)
        throw Exception("it is encrypted in counter mode but carries no IV");
    Sha1Hasher stored, decrypted;
    pak.file.SetPosition(data.dataStart);
    for (int64_t done = 0; done < length;) {
        // The buffer is a whole number of cipher blocks.
        const auto n = static_cast<std::size_t>(std::min<int64_t>(length - done, static_cast<int64_t>(buffer.size())));
        pak.file.ReadBuffer(buffer.data(), n);
        const auto counted = static_cast<std::size_t>(std::min<int64_t>(entry.size - done, static_cast<int64_t>(n)));
        stored.Update(buffer.data(), counted);
        if (decrypts) {
            // Counter mode counts the blocks from the start of the entry's data.
            pak.decryptor->Decrypt(pak.index.footer.encryption, entry.iv, static_cast<uint64_t>(done) / 16,
                                   buffer.data(), n);
            decrypted.Update(buffer.data(), counted);
        }
        done += static_cast<int64_t>(n);
    }
    if (stored.Final() == expected) return EntryVerdict::Matches;
    if (decrypts) return decrypted.Final() == expected ? EntryVerdict::Matches : EntryVerdict::Differs;
    return entry.encrypted ? EntryVerdict::NeedsKey : EntryVerdict::Differs;
}

}  // namespace

VerifySummary VerifyPak(OpenedPak& pak,
                        const std::function<void(const PakEntry&, EntryVerdict, const std::string& why)>& told) {
    VerifySummary summary;
    if (pak.decryptor) {
        summary.keyCheck = CheckKey(pak.file, pak.index, *pak.decryptor);
        if (summary.keyCheck == KeyCheck::DoesNotOpen) throw EPakKeyError(EPakKeyError::Kind::Wrong);
    }
    std::vector<unsigned char> buffer(1 << 20);
    for (const PakEntry& entry : pak.index.entries) {
        if (entry.deleted) continue;
        EntryVerdict verdict = EntryVerdict::NoHash;
        std::string why;
        try {
            Digest expected = entry.sha1;
            if (!entry.hasSha1) {
                // Encoded entries keep their hash only in the data header.
                pak.file.SetPosition(entry.offset + 28);
                pak.file.ReadBuffer(expected.data(), expected.size());
            }
            if (expected != Digest{}) verdict = VerifyEntry(pak, entry, buffer, expected);
        } catch (const std::exception& e) {
            verdict = EntryVerdict::Unreadable;
            why = e.what();
        }
        switch (verdict) {
            case EntryVerdict::Matches: ++summary.matching; break;
            case EntryVerdict::Differs:
            case EntryVerdict::Unreadable: ++summary.differing; break;
            case EntryVerdict::NeedsKey: ++summary.needKey; break;
            case EntryVerdict::NoHash: ++summary.unhashed; break;
        }
        told(entry, verdict, why);
    }
    return summary;
}

}  // namespace pakmole
