#pragma once
// A job host that records what the job asked of its surroundings, and runs
// the job the way its front end would: in list mode or not, with an
// inflater and a number of workers, and (not in batch mode) with the
// window's end of an extraction recorded: its folder opened and its
// completion message shown.
#include <memory>
#include <string>
#include <vector>

#include "pak/JobHost.h"
#include "pak/LibdeflateBlockInflater.h"
#include "pak/MemoryBlockInflater.h"
#include "pak/PakJob.h"
#include "tests/support/TempFileBlockInflater.h"

namespace pakmole::test {

class RecordingHost : public JobHost {
public:
    // Memory: zlib in memory; Libdeflate: what the program uses.
    enum class Inflation { Memory, TempFiles, Libdeflate };
    explicit RecordingHost(bool batch = true, bool list = false, Inflation inflation = Inflation::Memory)
        : batch_(batch), list_(list) {
        if (inflation == Inflation::Memory)
            inflater_ = std::make_unique<MemoryBlockInflater>();
        else if (inflation == Inflation::Libdeflate)
            inflater_ = std::make_unique<LibdeflateBlockInflater>();
        else
            inflater_ = std::make_unique<TempFileBlockInflater>();
    }

    JobSummary Run(const std::string& pakPath, PakJobOptions options = {}) {
        options.listMode = list_;
        options.inflater = inflater_.get();
        options.workers = workers;
        JobSummary summary = RunPakJob(pakPath, *this, options);
        if (!batch_ && !list_) {
            foldersOpened.push_back(summary.outputFolder);
            messages.push_back(CompletionMessage(summary));
        }
        return summary;
    }

    void SetProgressMax(int32_t maximum) override {
        progressMax = maximum;
        progress = 0;
    }
    void StepProgress() override { ++progress; }
    void ProcessMessages() override { ++messagePumps; }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void BytesWritten(uint64_t bytes) override { bytesTold += bytes; }

    unsigned workers = 1;
    int32_t progressMax = -1;
    int32_t progress = 0;
    int messagePumps = 0;
    uint64_t bytesTold = 0;
    std::vector<std::string> foldersOpened;
    std::vector<std::string> messages;
    std::vector<std::string> warnings;

private:
    bool batch_;
    bool list_;
    std::unique_ptr<BlockInflater> inflater_;
};

}  // namespace pakmole::test
