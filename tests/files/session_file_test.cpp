/*
 * Checks that a session state survives saving and loading, and that a file which cannot be used is
 * renamed and reported in one line. Damaged files are made from one good encoding, so each differs
 * from it in a known way. The loader answers with an optional state and a notice: no file gives
 * neither, a bad one gives only the notice.
 */
#include "files/session_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/scratch_folder.h"

namespace {

using files::SessionState;
using files_test::ReadBytes;
using files_test::ScratchFolder;
using files_test::WriteBytes;

// The three history rows cover a binary operation, a unary one with an empty second operand, and a
// result that has a preview in place of its text.
SessionState Sample() {
    SessionState state;
    state.precision = 120;
    const calc::NumberPreview big{"123456789012", "789012345678.", 5565709, {5565708, 0}};
    const auto whole = [](const char* text) { return files::SessionNumber{text, std::nullopt}; };
    state.history = {{whole("2."), "+", whole("3."), whole("5.")},
                     {whole("5."), "!", {}, whole("120.")},
                     {whole("12."), "!", {}, {{}, big}}};
    state.display = "-12.5";
    state.alwaysOnTop = true;
    state.fontPixels = 20;
    state.hasPlace = true;
    state.x = -40;
    state.y = 30;
    state.width = 800;
    state.height = 600;
    return state;
}

TEST(SessionFileTest, RoundTripThroughTheFile) {
    ScratchFolder folder;
    const std::string path = folder / "quillaro/session";  // its folder is made
    files::SaveSession(path, Sample());
    const files::LoadedSession loaded = files::LoadSession(path);
    ASSERT_TRUE(loaded.state.has_value());
    EXPECT_EQ(*loaded.state, Sample());
    EXPECT_EQ(loaded.notice, "");
    EXPECT_EQ(files::DeleteSession(path), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(files::LoadSession(path).state.has_value());  // no file: nothing, no notice
    EXPECT_EQ(files::LoadSession(path).notice, "");
}

// A file that cannot be trusted is set aside with one line, whatever is wrong with it.
TEST(SessionFileTest, BadFilesAreSetAside) {
    const std::string good = files::EncodeSession(Sample());
    std::string flipped = good;
    // One flipped bit near the end leaves the length as it was, so only a check of the content can
    // notice it.
    flipped[flipped.size() - 3] ^= 1;
    std::string newer = good;
    newer[17] = 2;  // the version's low byte, after the magic line
    struct Row {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // The words tell a file that ends early from one with wrong content: the first 20 bytes of a
    // good session are truncated, while six bytes of other text are corrupt although they are
    // shorter still.
    const Row rows[] = {
        {"flipped byte", flipped, "corrupt"},
        {"cut short", good.substr(0, good.size() - 5), "truncated"},
        {"cut in the header", good.substr(0, 20), "truncated"},
        {"a longer tail", good + "x", "corrupt"},
        {"newer version", newer, "from a newer version"},
        {"no session at all", "12345\n", "corrupt"},
        {"empty", "", "truncated"},
    };
    for (const Row& row : rows) {
        // A new folder for each row, so that the .bad file of the row before is gone.
        ScratchFolder folder;
        const std::string path = folder / "session";
        WriteBytes(path, row.bytes);
        const files::LoadedSession loaded = files::LoadSession(path);
        EXPECT_FALSE(loaded.state.has_value()) << row.name;
        EXPECT_EQ(loaded.notice, "The kept session was " + std::string(row.problem) +
                                     " and was set aside as " + path + ".bad.")
            << row.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << row.name;
        // Setting aside keeps the bytes as they were, under the new name.
        EXPECT_EQ(ReadBytes(path + ".bad"), row.bytes) << row.name;
    }
}

TEST(SessionFileTest, TooLargeIsSetAsideUnread) {
    ScratchFolder folder;
    const std::string path = folder / "session";
    WriteBytes(path, "");
    // Extends the empty file with zeros to one byte past the limit, the smallest size that must be
    // refused.
    std::filesystem::resize_file(path, files::kMaxSessionBytes + 1);  // sparse where it can be
    const files::LoadedSession loaded = files::LoadSession(path);
    EXPECT_FALSE(loaded.state.has_value());
    EXPECT_EQ(loaded.notice,
              "The kept session was too large and was set aside as " + path + ".bad.");
}

#ifndef _WIN32
TEST(SessionFileTest, LivesInTheUsersDataFolder) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. After that
    // only whether the pointer is null is used.
    const std::string saved = oldData != nullptr ? oldData : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(files::SessionFilePath(), "/data/home/quillaro/session");
    // A relative folder counts as unset: the home's is taken.
    setenv("XDG_DATA_HOME", "relative", 1);
    // HOME is fixed too, so that the fallback path is known whatever user runs the test.
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(files::SessionFilePath(), "/home/someone/.local/share/quillaro/session");
    setenv("HOME", home.c_str(), 1);
    // A variable that was not set is removed again, which is not the same as leaving it empty.
    oldData != nullptr ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}
#endif

}  // namespace
