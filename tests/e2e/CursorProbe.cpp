// Prints what the pointer looks like on the X display: "WxH N", the size of the cursor image
// the server shows now and how many of its pixels are not fully transparent. A screen dump
// never includes the pointer, so the fullscreen tests ask the server (XFixes) instead.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    XFixesCursorImage* cursor =
        XFixesQueryExtension(display, &eventBase, &errorBase) ? XFixesGetCursorImage(display) : nullptr;
    if (cursor == nullptr) {
        std::fprintf(stderr, "the server does not tell its cursor image\n");
        XCloseDisplay(display);
        return 1;
    }
    int opaque = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        if ((cursor->pixels[i] >> 24 & 0xFF) != 0) ++opaque;  // pixels are unsigned long, ARGB
    }
    std::printf("%dx%d %d\n", cursor->width, cursor->height, opaque);
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
