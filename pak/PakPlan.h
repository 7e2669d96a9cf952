#pragma once
// A pak's entries as items for the extraction engine: where each entry's
// data lies (behind its data header), how it is encrypted, and its stored
// chunks or compression blocks as pieces. Every range is checked against the
// file before it is planned.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ExtractionItem.h"
#include "PakEntry.h"
#include "PakFooter.h"
#include "PakIndex.h"
#include "base/Stream.h"

namespace pakmole {

class OodleLibrary;

// The game's Oodle library for Oodle entries, or why there is none (the
// reason such entries fail with).
struct OodleSource {
    const OodleLibrary* library = nullptr;
    std::string unavailable;
};

// Where an entry's data lies: absolute positions.
struct EntryData {
    bool stored = true;
    int64_t dataStart = 0;
    std::vector<PakBlock> blocks;
};

// Versions 3 and 4 read the data header's block count and table (absolute);
// later versions take the record's blocks, counted from the entry's offset.
EntryData LocateEntryData(TStream& pak, const PakFooter& footer, const PakEntry& entry);

// Raises when an encrypted entry comes without a key.
void RequireKeyFor(const PakEntry& entry, bool haveKey);

// The entry as an item without its path (pieces in the pak, source 0).
// Raises when the entry cannot be read: encrypted without a key, a codec
// Pakmole lacks, data or blocks outside the file, rows that overlap. Oodle
// entries need oodle's library.
ExtractionItem PlanPakEntry(TStream& pak, const PakFooter& footer, const PakEntry& entry, bool haveKey,
                            const OodleSource* oodle = nullptr);

// The pak's index as a plan. destination gives an entry's output path, or
// nullopt to skip it; raising fails the entry. Delete records are skipped.
class PakPlan : public ExtractionPlan {
public:
    using Destination = std::function<std::optional<std::string>(const PakEntry&)>;
    PakPlan(TStream& pak, const PakIndex& index, bool haveKey, const OodleSource* oodle, Destination destination)
        : pak_(pak), index_(index), haveKey_(haveKey), oodle_(oodle), destination_(std::move(destination)) {}

    std::size_t Count() const override { return index_.entries.size(); }
    ExtractionItem Item(std::size_t at) override;

private:
    TStream& pak_;
    const PakIndex& index_;
    bool haveKey_;
    const OodleSource* oodle_;
    Destination destination_;
};

}  // namespace pakmole
