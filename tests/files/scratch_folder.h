/*
 * Gives a file test a folder of its own under the system's temporary directory, and helpers that
 * write and read whole files as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace files_test {

class ScratchFolder {
public:
    ScratchFolder() {
        // Outside a running test this pointer is null, so the object belongs in a test body. Two
        // alive in one test would share the same folder.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("quillaro-files-") + test->test_suite_name() + "-" + test->name());
        // Clears what an earlier run that broke off may have left under the same name.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        // The error_code overloads keep the destructor from throwing. The owner's rights come back
        // first, as removal needs them.
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

    // The names in the folder, for checking that no temporary file was left behind.
    std::size_t Count() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_path),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Opening truncates the old content, and binary mode keeps "\n" a single byte on Windows.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace files_test
