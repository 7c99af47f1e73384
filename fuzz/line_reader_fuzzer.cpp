// The batch input reader of quillaro-keys, on any bytes handed over in any pieces.
//
// The first two bytes choose how the source hands the rest over: the largest piece it gives at a
// time (1 to 256 bytes, or all that is asked for) and, when the second is odd, a read error after
// that many pieces. The lines read are the input split at its line feeds, the last one without
// its feed when it has text; a read error ends the lines with READ_ERROR, after only lines that
// came whole before it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "keys/line_reader.h"

namespace {

std::vector<std::string> SplitLines(std::string_view input) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t feed; (feed = input.find('\n', begin)) != std::string_view::npos;
         begin = feed + 1) {
        lines.emplace_back(input.substr(begin, feed - begin));
    }
    if (begin < input.size()) {
        lines.emplace_back(input.substr(begin));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t piece = data[0] == 0 ? SIZE_MAX : data[0];
    const bool fails = (data[1] & 1) != 0;
    const std::size_t failAfter = data[1] >> 1;
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    std::size_t offset = 0;
    std::size_t pieces = 0;
    tools::CLineReader reader([&](char* buffer, std::size_t room, std::size_t& got) {
        fuzz::Require(room > 0, "the reader asked for nothing");
        if (fails && pieces == failAfter) {
            got = 0;
            return std::string("Input/output error");
        }
        ++pieces;
        got = std::min({room, piece, input.size() - offset});
        std::memcpy(buffer, input.data() + offset, got);
        offset += got;
        return std::string();
    });

    const std::vector<std::string> expected = SplitLines(input);
    std::size_t count = 0;
    for (std::string line;;) {
        const tools::CLineReader::Status status = reader.Next(line);
        if (status == tools::CLineReader::END) {
            fuzz::Require(!fails || offset == input.size(), "the end came before the error");
            fuzz::Require(count == expected.size(), "lines were lost at the end");
            break;
        }
        if (status == tools::CLineReader::READ_ERROR) {
            fuzz::Require(fails, "a read error that never happened");
            fuzz::Require(reader.Error() == "Input/output error", "the error's reason changed");
            fuzz::Require(reader.Next(line) == tools::CLineReader::READ_ERROR,
                          "reading went on after an error");
            break;
        }
        fuzz::Require(count < expected.size(), "more lines than the input has", line);
        fuzz::Require(line == expected[count], "line " + std::to_string(count + 1) + " differs",
                      line);
        ++count;
    }
    return 0;
}
