#pragma once
// Reports the pak job on a terminal: one updating progress line on stderr
// (when it is a terminal and -q was not given), entries and bytes as they
// are written, warnings said at once.
#include <chrono>
#include <cstdio>

#include "pak/JobHost.h"

namespace pakmole::cli {

class ConsoleHost : public JobHost {
public:
    explicit ConsoleHost(bool showProgress) : showProgress_(showProgress) {}

    void SetProgressMax(int32_t maximum) override;
    void StepProgress() override;
    void ProcessMessages() override {}
    void BytesWritten(uint64_t bytes) override;
    void Warn(const std::string& text) override;

    // Ends the progress line, if one was drawn.
    void FinishProgress();

private:
    void DrawProgress(bool force);

    bool showProgress_;
    int32_t maximum_ = 0;
    int32_t done_ = 0;
    uint64_t bytes_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace pakmole::cli
