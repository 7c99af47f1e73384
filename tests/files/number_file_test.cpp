/*
 * Checks which file contents a number reader accepts and which refusal it gives for the rest.
 * Accepted text must come back byte for byte, and the refusal value tells the outcomes apart. The
 * tables rewrite one file in a scratch folder for each case.
 */
#include "files/number_file.h"

#include <gtest/gtest.h>

#include <string>

#include "files/scratch_folder.h"

namespace {

using files::NumberFileRefusal;
using files::ReadNumberFile;
using files_test::ScratchFolder;
using files_test::WriteBytes;

// The file's text is what a paste of it would be: white space around the number and one line end
// are kept for the paste, which drops them.
TEST(NumberFileTest, ReadsANumberAsAPasteWould) {
    ScratchFolder folder;
    const std::string path = folder / "n.txt";
    const std::string texts[] = {"42",   "-0.5\n", "  12.50 \r\n",
                                 "\t.5", "7.",     std::string(1000000, '8') + "\n"};
    for (const std::string& text : texts) {
        WriteBytes(path, text);
        const files::NumberFile file = ReadNumberFile(path);
        EXPECT_EQ(file.refusal, NumberFileRefusal::None) << text.substr(0, 20);
        EXPECT_EQ(file.text, text);
    }
}

TEST(NumberFileTest, RefusesWithADistinctReason) {
    ScratchFolder folder;
    const std::string path = folder / "n.txt";
    // Some literals are split in two because a hex escape takes in all hex digits after it: the E
    // after \x7F would otherwise join the number.
    const struct {
        std::string bytes;
        NumberFileRefusal refusal;
    } cases[] = {
        {"", NumberFileRefusal::Empty},
        {" \n\n", NumberFileRefusal::Empty},
        {"1 2", NumberFileRefusal::NotANumber},
        {"--5", NumberFileRefusal::NotANumber},
        {"\xEF\xBB\xBF"
         "12",
         NumberFileRefusal::NotANumber},
        {"\xE2\x88\x92"
         "5",
         NumberFileRefusal::NotANumber},
        {"1.2.3", NumberFileRefusal::NotANumber},
        {"\x7F"
         "ELF",
         NumberFileRefusal::Binary},
    };
    for (auto [bytes, refusal] : cases) {
        WriteBytes(path, bytes);
        EXPECT_EQ(ReadNumberFile(path).refusal, refusal) << bytes;
    }
    // The length of 4 keeps the zero byte, where a string made from the pointer alone would stop
    // after "12". The split keeps the 3 out of the octal escape.
    WriteBytes(path, std::string("12\0"
                                 "3",
                                 4));
    EXPECT_EQ(ReadNumberFile(path).refusal, NumberFileRefusal::Binary);
    WriteBytes(path, std::string(101, '1'));
    // The limit is inclusive: 101 bytes are refused at 100 and accepted at 101.
    EXPECT_EQ(ReadNumberFile(path, 100).refusal, NumberFileRefusal::TooLarge);
    EXPECT_EQ(ReadNumberFile(path, 101).refusal, NumberFileRefusal::None);
}

TEST(NumberFileTest, RefusesWhatIsNoFile) {
    ScratchFolder folder;
    EXPECT_EQ(ReadNumberFile(folder.Path().string()).refusal, NumberFileRefusal::Directory);
    const files::NumberFile missing = ReadNumberFile(folder / "missing.txt");
    EXPECT_EQ(missing.refusal, NumberFileRefusal::Unreadable);
    // The text must go on after its prefix, so the system's reason has to be filled in.
    EXPECT_NE(files::RefusalText(missing), "cannot be read: ");
}

}  // namespace
