#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "keys/interrupt.h"
#include "keys/keys_exit.h"

namespace tools {

namespace {

// What the handler reads: set before, never while, a path is in use.
char g_path[4096];
volatile sig_atomic_t g_hasPath = 0;
volatile sig_atomic_t g_eraseWidth = 0;

extern "C" void OnInterrupt(int) {
    // Only calls that are safe in a signal handler.
    if (g_eraseWidth > 0) {
        static const char blanks[] = "\r                                                  \r";
        [[maybe_unused]] const ssize_t wrote = write(STDERR_FILENO, blanks, sizeof blanks - 1);
    }
    if (g_hasPath) {
        unlink(g_path);
    }
    _exit(EXIT_INTERRUPTED);
}

}  // namespace

void InstallInterruptHandler() {
    struct sigaction previous {};
    if (sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

void RemoveOnInterrupt(const std::string* path) {
    g_hasPath = 0;
    if (path != nullptr && path->size() < sizeof g_path) {
        std::memcpy(g_path, path->c_str(), path->size() + 1);
        g_hasPath = 1;
    }
}

void EraseOnInterrupt(int width) {
    g_eraseWidth = width;
}

}  // namespace tools
