/*
 * Asks the shell for the local application data folder and appends the session file's place, in
 * UTF-8.
 */
#include <windows.h>

#include <shlobj.h>

#include "files/session_file.h"

namespace files {

std::string SessionFilePath() {
    PWSTR folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, folder, -1, nullptr, 0, nullptr, nullptr);
        if (size > 1) {
            // size counts the closing NUL, which the string keeps by itself.
            path.resize(static_cast<std::size_t>(size) - 1);
            WideCharToMultiByte(CP_UTF8, 0, folder, -1, path.data(), size, nullptr, nullptr);
            path += "\\Quillaro\\session";
        }
    }
    CoTaskMemFree(folder);
    return path;
}

}  // namespace files
