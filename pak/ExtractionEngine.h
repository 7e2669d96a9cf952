#pragma once
// The one extraction engine, for every container. The calling thread asks
// the plan for its items in order and reads their pieces; workers decrypt
// and decode them (and write an item of one piece to its file themselves);
// the calling thread writes the rest in order and puts each finished file in
// place, so files appear one after another in plan order, the same on any
// number of workers. With one worker everything runs on the calling thread.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "BlockInflater.h"
#include "EntrySink.h"
#include "ExtractionItem.h"
#include "base/Stream.h"

namespace pakmole {

class PakDecryptor;

struct ExtractionSettings {
    unsigned workers = 1;
    BlockInflater* inflater = nullptr;  // used by every worker at once
    const PakDecryptor* key = nullptr;
    // Where an item's bytes go (called on any of the threads); unset: a file
    // at its path, written under a temporary name and put in place whole.
    std::function<std::unique_ptr<EntrySink>(const ExtractionItem&)> open;
};

struct ExtractionHooks {
    // Once per item, in plan order, on the calling thread: failure is null
    // when it was written (or skipped).
    std::function<void(std::size_t index, bool skipped, std::exception_ptr failure, uint64_t written)> finished;
    // On the calling thread after each piece of an item of several pieces is
    // written, with its decoded bytes (a window handles its messages, a
    // progress line moves, while an entry of gigabytes goes through).
    std::function<void(uint64_t bytes)> afterPiece;
};

// Items fail one by one (their reason goes to finished); what stops the
// whole job (memory for the engine's own buffers, a thread that cannot
// start) raises once the threads are stopped.
void RunExtraction(const std::vector<TStream*>& sources, ExtractionPlan& plan, const ExtractionSettings& settings,
                   const ExtractionHooks& hooks);

}  // namespace pakmole
