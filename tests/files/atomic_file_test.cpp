/*
 * Exercises a writer that builds the new version of a file under a temporary name and gives it the
 * target's name only on Commit. The tests judge it from outside, by the target's bytes and by the
 * count of names in a scratch folder: one once the temporary file is gone, two while it exists.
 * Besides the plain commit they end a write by leaving the scope, by a stop request, by system
 * errors and by a failing rename, and expect the old target to survive.
 */
#include "files/atomic_file.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>

#include "engine/base/cancel.h"
#include "files/file_error.h"
#include "files/scratch_folder.h"
#include "limits/locked_folder.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

using files::CAtomicFile;
using files::FileError;
using files_test::ReadBytes;
using files_test::ScratchFolder;
using files_test::WriteBytes;

// Pieces of every size class: small ones that gather in the buffer, and one longer than it.
TEST(AtomicFileTest, WritesPiecesAndReplacesTheTarget) {
    ScratchFolder folder;
    const std::string target = folder / "number.txt";
    WriteBytes(target, "old text");
    std::string expected;
    {
        CAtomicFile file(target);
        for (int i = 0; i < 1000; ++i) {
            const std::string piece = std::to_string(i) + "\n";
            file.Write(piece);
            expected += piece;
        }
        // The short pieces before this add up to 10 * 2 + 90 * 3 + 900 * 4 = 3890 bytes, so the
        // comparison at the end also shows that buffered and long pieces keep their order.
        const std::string million(1000000, '7');
        file.Write(million);
        expected += million;
        EXPECT_EQ(ReadBytes(target), "old text");  // untouched until the commit
        file.Commit();
    }
    EXPECT_EQ(ReadBytes(target), expected);
    EXPECT_EQ(folder.Count(), 1u);
}

// Also once the text is on the disk and only the rename is left.
TEST(AtomicFileTest, WithoutCommitLeavesTheTargetAndNoTemporaryFile) {
    for (const bool durable : {false, true}) {
        ScratchFolder folder;
        const std::string target = folder / "kept.txt";
        WriteBytes(target, "keep me\n");
        {
            // The inner block ends the writer's life before the checks, because dropping an
            // uncommitted file is the destructor's work.
            CAtomicFile file(target);
            file.Write(std::string(5000000, '1'));
            if (durable) {
                file.MakeDurable();
                // The target and the temporary file, side by side in one folder, so that the
                // rename stays within one file system.
                EXPECT_EQ(folder.Count(), 2u);
            }
        }
        EXPECT_EQ(ReadBytes(target), "keep me\n") << durable;
        EXPECT_EQ(folder.Count(), 1u) << durable;
    }
}

TEST(AtomicFileTest, AStopRemovesTheTemporaryFile) {
    ScratchFolder folder;
    const std::string target = folder / "stopped.txt";
    WriteBytes(target, "before");
    std::stop_source stop;
    // The stop is requested before any writing starts, so the result does not depend on timing.
    stop.request_stop();
    const engine::CancelScope scope(stop.get_token());
    CAtomicFile file(target);
    EXPECT_THROW(file.Write(std::string(20000000, '3')), engine::Cancelled);
    // The writer is still alive here, so the temporary file has to go while the exception leaves
    // Write, not later in the destructor.
    EXPECT_EQ(folder.Count(), 1u);
    EXPECT_EQ(ReadBytes(target), "before");
}

TEST(AtomicFileTest, AFolderThatIsNotThereNamesTheFileAndTheReason) {
    ScratchFolder folder;
    const std::string target = folder / "gone/number.txt";
    try {
        CAtomicFile file(target);
        FAIL() << "a file was made in a folder that does not exist";
    } catch (const FileError& error) {
        // The error carries the path the caller asked for, not that of the temporary file.
        EXPECT_EQ(error.Path(), target);
        EXPECT_FALSE(error.Reason().empty());
    }
}

#ifndef _WIN32
// A full disk as the system reports it: the file-size limit makes write fail (EFBIG), which no
// privilege gets around.
TEST(AtomicFileTest, AFullDiskLeavesTheTargetByteForByte) {
    ScratchFolder folder;
    const std::string target = folder / "full.txt";
    const std::string before(3000, 'x');
    WriteBytes(target, before);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; once it is ignored, the write returns EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, since an ordinary process could not raise a lowered hard
    // limit again.
    rlimit small = saved;
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string reason;
    {
        CAtomicFile file(target);
        try {
            file.Write(std::string(400000, '9'));
            file.Commit();
        } catch (const FileError& error) {
            // The reason is only stored here and checked once the limit is restored, because the
            // limit holds for every file the process writes, test output included.
            reason = error.Reason();
        }
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(ReadBytes(target), before);
    EXPECT_EQ(folder.Count(), 1u);
}
#endif

// The rename fails last, after everything was written: a folder cannot be replaced by a file.
TEST(AtomicFileTest, AFailedRenameRemovesTheTemporaryFile) {
    ScratchFolder folder;
    const std::string target = folder / "a-folder";
    std::filesystem::create_directory(target);
    // A file inside shows that the failed commit neither empties nor replaces the folder.
    WriteBytes(folder / "a-folder/inside.txt", "inside");
    CAtomicFile file(target);
    file.Write("text");
    EXPECT_THROW(file.Commit(), FileError);
    // Count looks at the top level only, so the one name is the folder itself.
    EXPECT_EQ(folder.Count(), 1u);
    EXPECT_EQ(ReadBytes(folder / "a-folder/inside.txt"), "inside");
}

// A folder the process may not write in.
TEST(AtomicFileTest, AReadOnlyFolderIsRefusedAtOnce) {
    ScratchFolder folder;
    const std::string target = folder / "locked.txt";
    WriteBytes(target, "locked");
    {
        // The inner block gives the lock up before the target is read back.
        const testing_limits::CLockedFolder locked(folder.Path());
        if (const char* why = locked.WhyUnsupported()) {
            GTEST_SKIP() << why;
        }
        try {
            CAtomicFile file(target);
            file.Write("new");
            file.Commit();
            ADD_FAILURE() << "written into a locked folder";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), target);
        }
    }
    EXPECT_EQ(ReadBytes(target), "locked");
}

}  // namespace
