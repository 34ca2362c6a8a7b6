#pragma once
#include <string>

namespace lumiroll {

// Where a GUI program's lines go. Output redirected to a file or a pipe stays there; otherwise
// standard output and error are connected to the console of the program that started this one
// (cmd.exe, PowerShell), when it has one. Started from the desktop there is none.
class ParentConsole {
public:
    // Connects what can be connected; call once, before anything is printed.
    ParentConsole();

    // Whether lines printed to standard output reach the user.
    bool reachesUser() const { return connected; }

    // Help, version and errors: printed when there is a console, else in a message box titled
    // "Lumiroll?" (an error's with the error icon).
    void tell(const std::string& text, bool error) const;

private:
    bool connected = false;
};

}  // namespace lumiroll
