#pragma once
// Watching what the screen shows while a window animation plays (Windows
// test programs only): one point sampled from a thread of its own, and the
// frames' alphas read from the samples.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "skin/data/Bitmap32.h"

namespace pakmole::test {

// One screen point read over and over from a thread of its own while the
// test's thread shows or hides a window (a show may play inside ShowWindow):
// every value that differs from the one read before it.
class ScreenSampler {
public:
    explicit ScreenSampler(POINT at) : at_(at), thread_([this] { Run(); }) {}
    ~ScreenSampler() { Stop(); }
    ScreenSampler(const ScreenSampler&) = delete;
    ScreenSampler& operator=(const ScreenSampler&) = delete;
    std::vector<COLORREF> Stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return values_;
    }

private:
    void Run() {
        HDC screen = GetDC(nullptr);
        while (!stop_) {
            const COLORREF c = GetPixel(screen, at_.x, at_.y);
            if (values_.empty() || values_.back() != c) values_.push_back(c);
        }
        ReleaseDC(nullptr, screen);
    }
    POINT at_;
    std::atomic<bool> stop_{false};
    std::vector<COLORREF> values_;
    std::thread thread_;
};

inline int BrightestChannel(COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}); }

// The brightest point of a picture of the screen (the first one, row by
// row) and its colour: where the steps of a fade are told apart best.
struct TBrightPoint {
    POINT At{0, 0};
    COLORREF Color = 0;
};

inline TBrightPoint BrightestPoint(const TBitmap32& picture) {
    const auto colorAt = [&](int x, int y) {
        const uint32_t p = picture.Pixel(x, y);
        return static_cast<COLORREF>(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    };
    TBrightPoint best;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (const COLORREF c = colorAt(x, y); BrightestChannel(c) > BrightestChannel(best.Color))
                best = TBrightPoint{POINT{x, y}, c};
    return best;
}

// The alphas of the frames that values read at a point of a picture show:
// under Wine in Xvfb a layered picture lies over black, so a point's
// brightness is the frame's alpha times the picture's colour there (whole).
inline std::vector<int> AlphasSeen(const std::vector<COLORREF>& values, COLORREF whole) {
    std::vector<int> alphas;
    const int full = BrightestChannel(whole);
    for (COLORREF v : values) alphas.push_back((BrightestChannel(v) * 255 + full / 2) / full);
    return alphas;
}

// Whether every alpha seen is one of the frames' (within the rounding of the
// screen's 8-bit channels), in their order.
inline ::testing::AssertionResult SeenInOrderOf(const std::vector<int>& seen, const std::vector<int>& frames) {
    std::size_t next = 0;
    for (int a : seen) {
        while (next < frames.size() && std::abs(frames[next] - a) > 2) ++next;
        if (next == frames.size()) return ::testing::AssertionFailure() << "alpha " << a << " is no frame's, or out of order";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pakmole::test
