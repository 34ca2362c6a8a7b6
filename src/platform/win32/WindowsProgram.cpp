#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/ConsoleControl.h"
#include "platform/win32/ParentConsole.h"
#include "platform/win32/PerformanceCounter.h"
#include "platform/win32/PreciseSleep.h"
#include "platform/win32/Win32Display.h"
#include "platform/win32/WindowsProgram.h"
#include "show/RunShow.h"
#include "viewer/Viewer.h"

namespace {

// The arguments after the program's name, as UTF-8 (the ANSI ones of __argv lose what the
// code page cannot spell).
std::vector<std::string> commandLineArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) return arguments;
    for (int i = 1; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
        std::string word(static_cast<size_t>(size > 0 ? size : 1), '\0');
        if (size > 0) WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
        word.resize(word.size() - 1);  // the terminating zero
        arguments.push_back(std::move(word));
    }
    LocalFree(words);
    return arguments;
}

double processorSeconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) * 1e-7;  // 100 ns units
}

lumiroll::ViewerServices windowsServices(lumiroll::PreciseSleep& sleeper, const lumiroll::ParentConsole& console) {
    lumiroll::ViewerServices services;
    services.sleep = [&sleeper](int64_t ns) { sleeper.sleep(ns); };
    services.processorSeconds = processorSeconds;
    // Without a console these go nowhere, as the C library drops what has no stream.
    services.print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    // A fault met mid-show: never a message box over the show; with no console, only a
    // debugger hears of it.
    services.warn = [&console](const std::string& line) {
        const std::string text = "lumiroll: " + line + "\n";
        if (!console.reachesUser()) {
            OutputDebugStringA(text.c_str());
            return;
        }
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    };
    return services;
}

}  // namespace

namespace lumiroll {

int runWindowsProgram(AudioDevice& audioDevice) {
    const ParentConsole console;
    ConsoleControl::install();
    const std::vector<std::string> words = commandLineArguments();
    std::vector<const char*> arguments;
    for (const std::string& word : words) arguments.push_back(word.c_str());
    const ParsedViewerOptions parsed = parseViewerOptions(arguments);
    if (const auto answer = answerWithoutShow(parsed)) {
        console.tell(answer->text, answer->error);
        return answer->status;
    }
    const ViewerOptions& options = parsed.options;

    PreciseSleep sleeper;  // for the program's life: the timer or the raised tick
    PerformanceCounter counter;
    const std::unique_ptr<AudioLibrary> audio = audioLibraryFor(options, audioDevice);
    // Built before the display opens, as the show's objects always are: the terrain and the
    // stars come out the same on every run. Destroyed in reverse; the music player frees the
    // audio library.
    const auto show = std::make_unique<Show>(counter, *audio);
    Win32Display platform(displaySettingsFor(options));
    platform.setQuitEvent(ConsoleControl::quitEvent());
    // The session may end the process once this returns: the sound is not left running.
    platform.setSessionEndHandler([&audioDevice] { audioDevice.close(); });
    Viewer viewer(options, counter, windowsServices(sleeper, console));
    int status = runShow(platform, *show, &viewer);
    if (status == exitNormal && options.stats) {
        std::printf("%s\n", viewer.statsLine().c_str());
        std::fflush(stdout);
    }
    // Ended by Ctrl+C or the console closing: said so in the status, as a console program's is.
    if (status == exitNormal && ConsoleControl::happened()) status = ConsoleControl::exitStatus;
    return status;
}

}  // namespace lumiroll
