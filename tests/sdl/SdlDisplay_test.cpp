/*
 * Tests the SDL display on SDL's offscreen and dummy video drivers with the software renderer, so
 * that presented pixels can be read back and compared exactly. The OpenDisplay fixture opens a
 * 320x240 window before each test and keeps a scrambled frame. Each test pushes synthetic SDL
 * events and calls pumpMessages so the display acts on them. It then checks the window's size,
 * fullscreen flag and cursor, the queued viewer commands, or the pixels shown.
 */
#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumiroll {
namespace {

// Override priority makes these hints win over environment variables such as SDL_VIDEODRIVER, and
// they hold for every display opened afterwards in the process.
void useVideoDriver(const char* name) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
    // SDL would switch the screen saver off by itself; let it stay on so the display's own
    // switching can be seen.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_OVERRIDE);
    // The converters' path, whose pixels can be read back exactly: an accelerated renderer's
    // back buffer is undefined once presented. The end-to-end tests look at both on screen.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

// Built without the second argument set to true, the display returns 0 on a headless driver and
// leaves SDL video uninitialised. With it, the window opens, and closing it shuts video down again
// and clears the window pointer.
TEST(SdlDisplay, HeadlessDriversCountAsNoDisplayUnlessAskedFor) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        useVideoDriver(driver);
        SdlDisplay platform;
        EXPECT_EQ(platform.openDisplay("Lumiroll?", 320, 240), 0);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

        SdlDisplay testPlatform({}, true);
        EXPECT_EQ(testPlatform.openDisplay("Lumiroll?", 320, 240), 1);
        testPlatform.closeDisplay();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        EXPECT_EQ(testPlatform.sdlWindow(), nullptr);
    }
}

// The constructor runs before SetUp, so the driver hint is in place when SetUp opens the display.
struct OpenDisplay : ::testing::Test {
    OpenDisplay() : frame(320 * 240) {
        useVideoDriver("offscreen");
        for (size_t i = 0; i < frame.size(); ++i) {
            // Multiplying by 2654435761 spreads neighbouring indices over different colours, so a
            // pixel taken from the wrong place shows up; i = 1 gives 0x9E3779B1 & 0xFFFFFF =
            // 0x3779B1.
            frame[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        }
    }
    void SetUp() override {
        ASSERT_EQ(platform.openDisplay("Lumiroll?", 320, 240), 1);
        window = platform.sdlWindow();
        ASSERT_NE(window, nullptr);
    }

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        // SDL_PushEvent returns 1 only when the event was queued, so a filtered or failed push
        // stops the test.
        ASSERT_EQ(SDL_PushEvent(&copy), 1);
    }
    // Only type, state and key code are set; modifiers and the repeat flag stay zero unless a test
    // sets them.
    static SDL_Event keyDown(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        return event;
    }
    std::pair<int, int> clientSize() const {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return {width, height};
    }
    // What the window shows, as XRGB8888.
    std::vector<uint32_t> shown() const {
        const auto [width, height] = clientSize();
        std::vector<uint32_t> pixels(size_t(width) * height);
        // The pitch is width * 4 because each XRGB8888 pixel is four bytes.
        EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window), nullptr, SDL_PIXELFORMAT_XRGB8888,
                                       pixels.data(), width * 4),
                  0);
        // The top byte of XRGB8888 is unused, so it is cleared before comparing with the 24-bit
        // frame.
        for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
        return pixels;
    }
    // Nearest-neighbour zoom: at factor 2, window pixel (3,5) must equal frame pixel (3/2, 5/2) =
    // (1,2).
    void expectFrameShownAt(int factor) {
        ASSERT_EQ(clientSize(), std::make_pair(320 * factor, 240 * factor));
        ASSERT_EQ(platform.presentFrame(frame.data()), 1);
        const std::vector<uint32_t> pixels = shown();
        for (int y = 0; y < 240 * factor; ++y) {
            for (int x = 0; x < 320 * factor; ++x) {
                ASSERT_EQ(pixels[size_t(y) * 320 * factor + x], frame[y / factor * 320 + x / factor])
                    << "zoom " << factor << " at " << x << "," << y;
            }
        }
    }

    std::vector<uint32_t> frame;
    // The second argument is true, so the offscreen driver still yields a window.
    SdlDisplay platform{{}, true};
    SDL_Window* window = nullptr;
};

TEST_F(OpenDisplay, IsAResizableTitledWindowShowingTheFrame) {
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), "Lumiroll?");
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    // The screen saver is off although useVideoDriver allowed it, so the display switched it off
    // itself.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    expectFrameShownAt(1);
}

TEST_F(OpenDisplay, KeysOneTwoAndFourZoomAndOtherKeysDoNothing) {
    // Ending on 1 returns the window to 320x240 before the keys that must change nothing are
    // tried.
    for (int factor : {2, 4, 1}) {
        push(keyDown(SDLK_0 + factor));
        ASSERT_EQ(platform.pumpMessages(), 0);
        expectFrameShownAt(factor);
    }
    for (SDL_Keycode key : {SDLK_3, SDLK_a, SDLK_RETURN, SDLK_F4}) push(keyDown(key));
    EXPECT_EQ(platform.pumpMessages(), 0);
    EXPECT_EQ(clientSize(), std::make_pair(320, 240));
}

TEST_F(OpenDisplay, NextFrameFillsAResizedClientArea) {
    std::fill(frame.begin(), frame.end(), 0x00336699);
    SDL_SetWindowSize(window, 501, 299);
    EXPECT_EQ(platform.pumpMessages(), 0);
    ASSERT_EQ(platform.presentFrame(frame.data()), 1);
    const std::vector<uint32_t> pixels = shown();
    ASSERT_EQ(pixels.size(), 501u * 299u);
    for (uint32_t pixel : pixels) ASSERT_EQ(pixel, 0x00336699u);
}

TEST_F(OpenDisplay, F11AndAltEnterToggleFullscreenF12AsksForAScreenshot) {
    // The render-driver hint in useVideoDriver is what makes the path name the software renderer.
    EXPECT_NE(platform.presentationPath().find("software"), std::string::npos) << platform.presentationPath();
    SDL_Event altEnter = keyDown(SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_Event repeatedF11 = keyDown(SDLK_F11);
    repeatedF11.key.repeat = 1;
    struct Step {
        SDL_Event key;
        bool fullscreen;
    };
    // F11 enters fullscreen, a repeated F11 does not toggle back, 2 changes nothing while
    // fullscreen, Alt+Enter leaves, and a plain Return does nothing.
    for (const Step& step : {Step{keyDown(SDLK_F11), true}, Step{repeatedF11, true}, Step{keyDown(SDLK_2), true},
                             Step{altEnter, false}, Step{keyDown(SDLK_RETURN), false}}) {
        push(step.key);
        ASSERT_EQ(platform.pumpMessages(), 0);
        EXPECT_EQ(platform.isFullscreen(), step.fullscreen);
        EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
                  step.fullscreen);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), step.fullscreen ? SDL_DISABLE : SDL_ENABLE);
        ASSERT_EQ(platform.presentFrame(frame.data()), 1);
    }
    EXPECT_EQ(clientSize(), std::make_pair(320, 240));  // back at its size; 2 did nothing in fullscreen

    ViewerCommand command{};
    EXPECT_FALSE(platform.nextCommand(command));
    push(keyDown(SDLK_F12));
    push(keyDown(SDLK_F12));
    ASSERT_EQ(platform.pumpMessages(), 0);
    // Two presses queue two screenshot commands, which are taken in turn until the queue is empty.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(platform.nextCommand(command));
        EXPECT_EQ(command, ViewerCommand::screenshot);
    }
    EXPECT_FALSE(platform.nextCommand(command));
}

TEST_F(OpenDisplay, EscAndClosingRequestQuit) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Each kind of request is tried on a newly opened display. The first pump returns 0, and the
    // pump after the push returns 1. Reopening must clear the quit request, and the window pointer
    // is fetched again.
    for (const SDL_Event& request : {keyDown(SDLK_ESCAPE), close, quit}) {
        ASSERT_EQ(platform.pumpMessages(), 0);
        push(request);
        EXPECT_EQ(platform.pumpMessages(), 1) << request.type;
        // Closing and opening again starts without a quit request.
        platform.closeDisplay();
        ASSERT_EQ(platform.openDisplay("Lumiroll?", 320, 240), 1);
        window = platform.sdlWindow();
    }
}

TEST_F(OpenDisplay, PumpDrainsEveryEventBeforeReportingQuit) {
    push(keyDown(SDLK_2));
    push(keyDown(SDLK_ESCAPE));
    push(keyDown(SDLK_4));
    // Escape in the middle does not stop the pump early: the 4 after it is still handled, so the
    // window ends at 4x, 1280x960.
    EXPECT_EQ(platform.pumpMessages(), 1);
    EXPECT_EQ(clientSize(), std::make_pair(1280, 960));
    // Only what zooming itself caused may wait now.
    EXPECT_FALSE(SDL_HasEvents(SDL_KEYDOWN, SDL_KEYUP));
}

}  // namespace
}  // namespace lumiroll
