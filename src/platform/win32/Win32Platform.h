#pragma once
#include "platform/Display.h"

namespace lumiroll {

// The Windows desktop: a Win32 window presented through DirectDraw, the thread's message queue.
class Win32Platform final : public Display {
public:
    int openDisplay(const char* title, int32_t width, int32_t height) override;
    int presentFrame(const uint32_t* pixels) override;
    void closeDisplay() override;
    // PeekMessageA until the queue is empty, dispatching everything to WindowProc; 1 once
    // WM_QUIT (posted for Esc or close) came by.
    int pumpMessages() override;
};

}  // namespace lumiroll
