#include "platform/web/WebDisplay.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <string_view>

namespace lumiroll {

namespace {

// The canvas sized to the frame, its 2D context kept for presenting; 0 when the page has none.
EM_JS(int, lumirollOpenCanvas, (const char* title, int width, int height), {
    const canvas = document.getElementById("screen");
    const context = canvas && canvas.getContext("2d", {alpha: false});
    if (!context) return 0;
    document.title = UTF8ToString(title);
    canvas.width = width;
    canvas.height = height;
    Module.lumirollCanvas = {context: context, width: width, height: height};
    return 1;
});

EM_JS(void, lumirollPutFrame, (const uint8_t* rgba), {
    const c = Module.lumirollCanvas;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, c.width * c.height * 4);
    c.context.putImageData(new ImageData(bytes, c.width, c.height), 0, 0);
});

EM_JS(void, lumirollCloseCanvas, (), { Module.lumirollCanvas = null; });

// The page's own fullscreen switch (it knows which element to enlarge); called from a key's
// event, which lets the browser grant it.
EM_JS(void, lumirollToggleFullscreen, (), {
    if (typeof Module.toggleFullscreen === "function") Module.toggleFullscreen();
});

// Shift, Ctrl, Alt and the like, pressed on their own.
bool isModifier(const char* key) {
    for (const char* name : {"Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock", "NumLock"})
        if (std::strcmp(key, name) == 0) return true;
    return false;
}

// Keys the browser would otherwise act on (scrolling, its own help) that are the show's.
bool browserWouldUse(std::string_view key) {
    return key == " " || key.starts_with("Arrow") || key.starts_with("Page") || key == "Home" || key == "F1";
}

constexpr ViewerKeyHelp fullscreenKey[] = {{"F", "fullscreen on and off; Esc leaves it too"}};
constexpr auto keyList = platformKeyList(fullscreenKey);

}  // namespace

std::span<const ViewerKeyHelp> webKeys() { return keyList; }

WebDisplay::WebDisplay() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebDisplay::onKeyDown);
}

WebDisplay::~WebDisplay() { emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr); }

int WebDisplay::openDisplay(const char* title, int32_t w, int32_t h) {
    if (open || w <= 0 || h <= 0 || !lumirollOpenCanvas(title, w, h)) return 0;
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    open = true;
    return 1;
}

int WebDisplay::presentFrame(const uint32_t* pixels) {
    if (!open) return 0;
    // XRGB8888 to the canvas's byte order, always opaque.
    uint8_t* out = rgba.data();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i, out += 4) {
        const uint32_t p = pixels[i];
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
        out[3] = 255;
    }
    lumirollPutFrame(rgba.data());
    return 1;
}

void WebDisplay::closeDisplay() {
    if (!open) return;
    lumirollCloseCanvas();
    open = false;
    commands.clear();
    helpShown = false;
}

bool WebDisplay::nextCommand(ViewerCommand& command) {
    if (commands.empty()) return false;
    command = commands.front();
    commands.pop_front();
    return true;
}

EM_BOOL WebDisplay::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<WebDisplay*>(self)->keyDown(*event) ? EM_TRUE : EM_FALSE;
}

// True when the key was the show's, so the browser does not act on it as well (scrolling,
// its own help on F1).
bool WebDisplay::keyDown(const EmscriptenKeyboardEvent& event) {
    if (!open || !keysAccepted || event.ctrlKey || event.metaKey || event.altKey) return false;
    const std::string_view key = event.key;
    if (helpShown) {
        // The list of keys goes with the next key, which does nothing else.
        if (isModifier(event.key)) return false;
        helpShown = false;
        commands.push_back(ViewerCommand::hideHelp);
        return browserWouldUse(key);
    }
    const bool repeat = event.repeat;
    const auto once = [&](ViewerCommand command) {
        if (!repeat) commands.push_back(command);
        return true;
    };
    if (key == " ") return once(ViewerCommand::pause);
    // Held down, the arrows go on seeking.
    if (key == "ArrowLeft") {
        commands.push_back(event.shiftKey ? ViewerCommand::seekBackShort : ViewerCommand::seekBack);
        return true;
    }
    if (key == "ArrowRight") {
        commands.push_back(event.shiftKey ? ViewerCommand::seekForwardShort : ViewerCommand::seekForward);
        return true;
    }
    if (key == "PageUp") return once(ViewerCommand::previousScene);
    if (key == "PageDown") return once(ViewerCommand::nextScene);
    if (key == "Home") return once(ViewerCommand::home);
    if (key == "m" || key == "M") return once(ViewerCommand::mute);
    if (key == "F1") {
        if (!repeat) {
            helpShown = true;
            commands.push_back(ViewerCommand::help);
        }
        return true;
    }
    if (key == "f" || key == "F") {
        if (!repeat) lumirollToggleFullscreen();
        return true;
    }
    return false;
}

}  // namespace lumiroll
