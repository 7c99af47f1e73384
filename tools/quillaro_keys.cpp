// quillaro-keys: the calculator without a window, driven by button captions.
//
//   quillaro-keys [TOKEN ...]   runs the tokens on a calculator as after start-up and prints the
//                               final display text
//   quillaro-keys --batch       reads one key sequence a line from stdin, tokens separated by
//                               blanks, each on a fresh calculator; prints one display a line
//
// Tokens are those of calc/key_session.h. Message boxes go to stderr as "CAPTION: TEXT", beeps
// as "beep". A sequence with an unknown token runs nothing and prints no display; the message
// names the token, and the exit status is 2. The options (--help, --version, --) are those of
// tools/keys_options.h.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "calc/key_session.h"
#include "engine/digit_words.h"
#include "engine/natural/big_buffer.h"
#include "tools/keys_options.h"

namespace {

constexpr int EXIT_UNKNOWN_TOKEN = 2;

void PrintEvents(calc::CTextView& view) {
    for (const calc::CTextView::Event& event : view.TakeEvents()) {
        if (event.kind == calc::CTextView::Event::BEEP) {
            std::fputs("beep\n", stderr);
        } else {
            std::fprintf(stderr, "%s: %s\n", event.caption.c_str(), event.text.c_str());
        }
    }
}

// A token as its place in the line.
struct TokenSpan {
    std::size_t begin;
    std::size_t size;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<TokenSpan> SplitBlanks(std::string_view line) {
    std::vector<TokenSpan> tokens;
    for (std::size_t begin = 0; begin < line.size();) {
        if (IsBlank(line[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < line.size() && !IsBlank(line[end])) {
            // A number's digits, many at a time: no digit is a blank.
            end += std::max<std::size_t>(
                1, engine::LeadingDigits(line.data() + end, line.size() - end));
        }
        tokens.push_back({begin, end - begin});
        begin = end;
    }
    return tokens;
}

// Lines this long give up their used part before a key that may start a job.
constexpr std::size_t kLongLine = std::size_t{1} << 20;

// Runs one key sequence on a fresh calculator; returns false for an unknown token. The line is
// consumed: once a number has been typed into the display, its text is dropped from the line
// before the next job starts, so that no second copy of it stays while the job runs.
bool RunSequence(std::string line, const std::vector<TokenSpan>& tokens) {
    for (const TokenSpan& span : tokens) {
        const std::string_view token = std::string_view(line).substr(span.begin, span.size);
        if (!calc::CKeySession::IsKnownToken(token)) {
            std::fprintf(stderr, "quillaro-keys: unknown token \"%.*s\"\n",
                         static_cast<int>(token.size()), token.data());
            return false;
        }
    }
    calc::CKeySession session;
    std::size_t dropped = 0;  // characters of the line given up so far
    for (const TokenSpan& span : tokens) {
        const std::size_t at = span.begin - dropped;
        if (line.size() >= kLongLine && at > line.size() - at) {
            line = line.substr(at);  // copies the smaller, unused part
            dropped = span.begin;
        }
        session.Press(std::string_view(line).substr(span.begin - dropped, span.size));
        PrintEvents(session.View());
    }
    line = std::string();
    session.FinishJob();
    PrintEvents(session.View());
    // Written from the display itself: a copy of a long result might not fit where it did.
    const calc::SharedText display = session.View().ShareDisplayText();
    std::fwrite(display.text.data(), 1, display.text.size(), stdout);
    std::fputc('\n', stdout);
    return true;
}

// Standard input one line at a time, read in large blocks (a file whole) as it comes; a line is
// handed out without copying the longer of it and what was read behind it.
class LineReader {
public:
    explicit LineReader(std::FILE* input) : m_input(input) {
        // A file's size is known: reading it whole needs no growing.
        struct stat status {};
        if (fstat(fileno(input), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            m_buffer.reserve(static_cast<std::size_t>(status.st_size) + 1);
            engine::natural::AdviseHugePages(m_buffer.data(), m_buffer.capacity());
        }
    }

    // The next line without its line feed; false at the end of the input.
    bool Next(std::string& line) {
        // Counted from the line's start, which Fill may move to the buffer's front.
        std::size_t scanned = 0;
        for (;;) {
            const std::size_t feed = m_buffer.find('\n', m_begin + scanned);
            if (feed != std::string::npos) {
                Take(feed, feed + 1, line);
                return true;
            }
            scanned = m_buffer.size() - m_begin;
            if (!Fill()) {
                if (m_begin == m_buffer.size()) {
                    return false;
                }
                Take(m_buffer.size(), m_buffer.size(), line);
                return true;
            }
        }
    }

private:
    static constexpr std::size_t kFirstBlock = std::size_t{1} << 16;
    static constexpr std::size_t kMaxRead = std::size_t{1} << 30;

    // Reads what the buffer has room for, or when it is full as much again as it holds (a file's
    // whole size was reserved, so its first read takes all of it); false at the end. Growing by
    // halves keeps short inputs from paying for a large zeroed block.
    bool Fill() {
        if (m_begin > 0 && m_begin >= m_buffer.size() - m_begin) {
            m_buffer.erase(0, m_begin);
            m_begin = 0;
        }
        const std::size_t size = m_buffer.size();
        const std::size_t room =
            m_buffer.capacity() > size ? m_buffer.capacity() - size : std::max(kFirstBlock, size);
        m_buffer.resize(size + room);
        // What is there, not a full buffer, so that a line is answered as soon as it has come.
        const auto count = static_cast<unsigned>(std::min(room, kMaxRead));
        auto got = read(fileno(m_input), m_buffer.data() + size, count);
        while (got < 0 && errno == EINTR) {
            got = read(fileno(m_input), m_buffer.data() + size, count);
        }
        m_buffer.resize(size + static_cast<std::size_t>(std::max<decltype(got)>(got, 0)));
        return got > 0;
    }

    // The line is [m_begin, end); what follows next begins at next.
    void Take(std::size_t end, std::size_t next, std::string& line) {
        if (end - m_begin > m_buffer.size() - next) {
            std::string rest = m_buffer.substr(next);
            m_buffer.resize(end);
            m_buffer.erase(0, m_begin);
            line = std::move(m_buffer);
            m_buffer = std::move(rest);
            m_begin = 0;
        } else {
            line.assign(m_buffer, m_begin, end - m_begin);
            m_begin = next;
        }
    }

    std::FILE* m_input;
    std::string m_buffer;
    std::size_t m_begin = 0;  // where the next line begins
};

}  // namespace

int main(int argc, char** argv) {
    const tools::KeysCommand command = tools::ParseKeysCommand(argc, argv);
    if (command.action == tools::KeysCommand::RUN_BATCH) {
        bool allKnown = true;
        LineReader input(stdin);
        for (std::string line; input.Next(line);) {
            std::vector<TokenSpan> tokens = SplitBlanks(line);
            allKnown = RunSequence(std::move(line), tokens) && allKnown;
            std::fflush(stdout);
        }
        return allKnown ? 0 : EXIT_UNKNOWN_TOKEN;
    }
    if (command.action == tools::KeysCommand::RUN_TOKENS) {
        // Each argument is one token, blanks and all.
        std::string line;
        std::vector<TokenSpan> tokens;
        for (const std::string_view token : command.tokens) {
            tokens.push_back({line.size(), token.size()});
            line += token;
        }
        return RunSequence(std::move(line), tokens) ? 0 : EXIT_UNKNOWN_TOKEN;
    }
    return tools::AnswerWithoutRunning(command);
}
