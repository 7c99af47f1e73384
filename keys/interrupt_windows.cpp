/*
 * Ends the process on Ctrl+C or Ctrl+Break. The setters leave a path and a width in globals, and
 * the handler uses them to blank the progress line and delete the file before it exits.
 */
#include <windows.h>

#include <cstring>
#include <cwchar>

#include "keys/interrupt.h"
#include "keys/keys_exit.h"

namespace tools {

namespace {

// The console's handler runs on a thread of its own; it reads what was set before.
wchar_t g_path[4096];
volatile LONG g_hasPath = 0;
volatile LONG g_eraseWidth = 0;

BOOL WINAPI OnInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        // FALSE passes other console events on to the next handler.
        return FALSE;
    }
    if (g_eraseWidth > 0) {
        static const char blanks[] = "\r                                                  \r";
        DWORD wrote = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), blanks, sizeof blanks - 1, &wrote, nullptr);
    }
    if (g_hasPath) {
        DeleteFileW(g_path);
    }
    ExitProcess(EXIT_INTERRUPTED);
}

}  // namespace

void InstallInterruptHandler() {
    SetConsoleCtrlHandler(OnInterrupt, TRUE);
}

void RemoveOnInterrupt(const std::string* path) {
    // The flag stays down while g_path is rewritten, so a half-converted path does not count as
    // set.
    g_hasPath = 0;
    if (path == nullptr) {
        return;
    }
    // The length -1 converts the terminator too; a result of 0, as for a path that does not fit,
    // leaves the flag down.
    const int length = MultiByteToWideChar(CP_UTF8, 0, path->c_str(), -1, g_path,
                                           static_cast<int>(sizeof g_path / sizeof g_path[0]));
    g_hasPath = length > 0 ? 1 : 0;
}

void EraseOnInterrupt(int width) {
    g_eraseWidth = width;
}

}  // namespace tools
