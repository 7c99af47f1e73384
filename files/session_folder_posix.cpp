/*
 * Builds the session file's path from the environment, falling back from XDG_DATA_HOME to HOME and
 * then to the password database.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "files/session_file.h"

namespace files {

std::string SessionFilePath() {
    // A relative XDG_DATA_HOME counts as unset, as XDG has it.
    std::string folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        if (home == nullptr || home[0] != '/') {
            return {};
        }
        // Copied at once, since pw_dir points into storage that a later getpwuid call may
        // overwrite.
        folder = std::string(home) + "/.local/share";
    }
    return folder + "/quillaro/session";
}

}  // namespace files
