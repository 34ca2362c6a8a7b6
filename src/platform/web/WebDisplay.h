#pragma once
#include <emscripten/html5.h>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/Display.h"
#include "viewer/ViewerOptions.h"

namespace lumiroll {

// The page's keys, for the list over the picture (F1): the desktop's, less quitting, zooming
// and screenshots, with F for fullscreen.
std::span<const ViewerKeyHelp> webKeys();

// The page's canvas (id "screen") as the window: each frame goes to it as 2D ImageData, and the
// page's style scales it with crisp pixels, 4:3 kept. Keys come from the browser window's
// events as they arrive between frames; F toggles fullscreen (the page cannot take F11), Esc
// is the browser's own (it leaves fullscreen) and does not end the show.
class WebDisplay final : public Display {
public:
    WebDisplay();
    ~WebDisplay() override;
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    int openDisplay(const char* title, int32_t width, int32_t height) override;
    int presentFrame(const uint32_t* pixels) override;
    void closeDisplay() override;
    int pumpMessages() override { return 0; }
    bool nextCommand(ViewerCommand& command) override;
    std::string presentationPath() const override { return "canvas 2d, rgba8888"; }

    // Keys do nothing until the show has started.
    void acceptKeys() { keysAccepted = true; }

private:
    static EM_BOOL onKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    bool keyDown(const EmscriptenKeyboardEvent& event);

    int32_t width = 0, height = 0;
    bool open = false;
    std::vector<uint8_t> rgba;  // the frame as the canvas takes it: R, G, B, A bytes
    std::deque<ViewerCommand> commands;
    bool helpShown = false;
    bool keysAccepted = false;
};

}  // namespace lumiroll
