// quillaro-keys: the calculator without a window, driven by button captions.
//
//   quillaro-keys [OPTION]... [TOKEN]...   runs the tokens on a calculator as after start-up and
//                                          prints the final display text
//   quillaro-keys --batch [FILE]           runs one key sequence a line, each on a fresh
//                                          calculator, and prints one line for each line read
//
// Tokens are those of calc/key_session.h, and @FILE, a number read from a file as a paste of it
// (files/number_file.h). The options, the line rule and the exit statuses are in --help
// (keys/keys_options.cpp); the statuses' names are in keys/keys_exit.h.

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/key_session.h"
#include "calc/messages.h"
#include "engine/base/memory.h"
#include "engine/digit_words.h"
#include "engine/natural/big_buffer.h"
#include "files/number_file.h"
#include "files/system_file.h"
#include "keys/file_source.h"
#include "keys/interrupt.h"
#include "keys/keys_exit.h"
#include "keys/keys_options.h"
#include "keys/keys_output.h"
#include "keys/line_reader.h"
#include "keys/progress_line.h"

namespace {

// Lines this long give up their used part before a key that may start a job.
constexpr std::size_t kLongLine = std::size_t{1} << 20;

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

// The first token after tokens[i] at least kLongLine long; tokens.size() for none.
std::size_t NextLongToken(const std::vector<TokenSpan>& tokens, std::size_t i) {
    while (++i < tokens.size() && tokens[i].size < kLongLine) {
    }
    return i;
}

bool IsFileToken(std::string_view token) {
    return token.size() > 1 && token.front() == '@';
}

// A copy of line from at on, the smaller, unused part: in huge pages faulted in on all threads,
// since it may be as long as a number of the line.
std::string UnusedPart(const std::string& line, std::size_t at) {
    std::string part;
    part.reserve(line.size() - at);
    engine::AdviseHugePages(part.data(), part.capacity());
    engine::natural::PrefaultInParallel(part.data(), line.size() - at);
    part.append(line, at);
    return part;
}

// Runs key sequences and writes their displays; remembers the worst status so far.
class CKeysRun {
public:
    CKeysRun(tools::CKeysOutput& output, bool quiet)
        : m_output(output),
          m_progress(m_inlineJobs, !quiet && tools::CProgressLine::StandardErrorIsTerminal()) {}

    int Status() const { return m_output.Ok() ? m_status : tools::EXIT_WRITE_ERROR; }
    bool WriteFailed() const { return !m_output.Ok(); }

    // Runs one key sequence on a fresh calculator; lineNumber is 0 for the command line. The line
    // is consumed: once a number has been typed into the display, its text is dropped from the
    // line before the next job starts, so that no second copy of it stays while the job runs.
    void Run(std::string line, const std::vector<TokenSpan>& tokens, long lineNumber) {
        m_line = lineNumber;
        bool esc = false;
        for (const TokenSpan& span : tokens) {
            const std::string_view token = std::string_view(line).substr(span.begin, span.size);
            if (!calc::CKeySession::IsKnownToken(token) && !IsFileToken(token)) {
                Message("quillaro-keys: ", "unknown token \"" + std::string(token) + "\"");
                Fail(tools::EXIT_BAD_USAGE);
                return;
            }
            esc = esc || token == "ESC";
        }
        // ESC aborts a job that runs on the worker; every other sequence runs its jobs here.
        std::optional<calc::CInlineJobs::Scope> here;
        if (!esc) {
            here.emplace(m_inlineJobs);
        }
        calc::CKeySession session;
        bool refused = false;
        std::size_t dropped = 0;  // characters of the line given up so far
        std::string tail;         // the line from tailFrom on, when it was set apart
        std::size_t tailFrom = 0;
        // The token at begin of line is pressed in the line's own buffer; rest is the line then.
        // giveBack returns the buffer's pages past the token to the system.
        auto pressTaken = [&](std::size_t begin, const TokenSpan& span, std::string rest,
                              bool giveBack) {
            line.resize(begin + span.size);
            if (giveBack) {
                engine::DiscardPages(line.data() + line.size() + 1,
                                     line.capacity() - line.size() - 1);
            }
            line.erase(0, begin);
            session.PressTaken(std::move(line));
            line = std::move(rest);
            dropped = span.begin + span.size;
        };
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const TokenSpan& span = tokens[i];
            if (!tail.empty() && span.begin >= tailFrom) {
                line.swap(tail);
                std::string().swap(tail);
                dropped = tailFrom;
            }
            const std::size_t at = span.begin - dropped;
            if (line.size() >= kLongLine && at > line.size() - at) {
                // Swapped, not moved: a short part moved in would be copied into line's buffer,
                // which would then stay, as long as the number just typed, while the job runs.
                std::string part = UnusedPart(line, at);
                line.swap(part);
                dropped = span.begin;
            }
            const std::size_t begin = span.begin - dropped;
            const std::string_view token = std::string_view(line).substr(begin, span.size);
            if (IsFileToken(token)) {
                session.FinishJob();
                refused = PrintEvents(session.View()) || refused;
                std::optional<int> status = PasteFile(session, std::string(token.substr(1)));
                if (status == tools::EXIT_BAD_USAGE) {
                    Fail(*status);
                    return;
                }
                refused = status.has_value() || refused;
            } else if (span.size >= kLongLine && line.size() - span.size < span.size) {
                // Most of the line: the token keeps the line's buffer, which a number then leaves
                // in the display without a copy; the short rest is kept apart.
                pressTaken(begin, span, line.substr(begin + span.size), false);
            } else if (const std::size_t far = NextLongToken(tokens, i);
                       span.size >= kLongLine && far < tokens.size() && engine::CanDiscardPages()) {
                // Another long token follows: this one keeps the line's buffer, the line from the
                // other on is set apart, and the short tokens between; each long text is copied at
                // most once. The line's pages past this token are given back.
                std::string between =
                    line.substr(begin + span.size, tokens[far].begin - span.begin - span.size);
                tail = UnusedPart(line, tokens[far].begin - dropped);
                tailFrom = tokens[far].begin;
                pressTaken(begin, span, std::move(between), true);
            } else {
                session.Press(token);
            }
            refused = PrintEvents(session.View()) || refused;
        }
        std::string().swap(line);
        session.FinishJob();
        refused = PrintEvents(session.View()) || refused;
        // Written from the display itself: a copy of a long result might not fit where it did.
        m_output.WriteLine(session.View().ShareDisplayText().text);
        if (refused) {
            m_status = std::max(m_status, tools::EXIT_REFUSED);
        }
    }

    // Input that could not be read, or a line that could not be held, at lineNumber (0 for
    // none): the run ends with it.
    void ReadFailure(std::string_view text, int status, long lineNumber) {
        m_line = lineNumber;
        Message("quillaro-keys: ", text);
        m_status = std::max(m_status, status);
    }

    void OutOfMemory(long lineNumber) {
        ReadFailure(
            std::string(calc::OUT_OF_MEMORY_CAPTION) + ": " + std::string(calc::OUT_OF_MEMORY_TEXT),
            tools::EXIT_REFUSED, lineNumber);
    }

    void Finish() { m_output.Finish(); }

private:
    // A line that runs nothing still has its output line in a batch.
    void Fail(int status) {
        if (m_line > 0) {
            m_output.WriteLine({});
        }
        m_status = std::max(m_status, status);
    }

    // The number in file, pasted; EXIT_BAD_USAGE when the file cannot be read, EXIT_REFUSED when
    // the paste is refused, nothing when it went in.
    std::optional<int> PasteFile(calc::CKeySession& session, const std::string& path) {
        files::NumberFile file;
        try {
            file = files::ReadNumberFile(path);
        } catch (const std::bad_alloc&) {
            Message("", std::string(calc::OUT_OF_MEMORY_CAPTION) + ": " +
                            std::string(calc::OUT_OF_MEMORY_TEXT));
            return tools::EXIT_REFUSED;
        }
        if (file.refusal == files::NumberFileRefusal::None) {
            session.Controller().Paste(file.text);
            return std::nullopt;
        }
        Message("quillaro-keys: ", path + " " + files::RefusalText(file));
        if (file.refusal == files::NumberFileRefusal::Directory ||
            file.refusal == files::NumberFileRefusal::Unreadable) {
            return tools::EXIT_BAD_USAGE;
        }
        session.Controller().Paste({});  // the paste's refusal: a beep, nothing changes
        return tools::EXIT_REFUSED;
    }

    // Beeps and boxes on stderr; true when there was a box.
    bool PrintEvents(calc::CTextView& view) {
        bool box = false;
        for (const calc::CTextView::Event& event : view.TakeEvents()) {
            if (event.kind == calc::CTextView::Event::BEEP) {
                Message("", "beep");
            } else {
                Message("", event.caption + ": " + event.text);
                box = true;
            }
        }
        return box;
    }

    // One line on stderr: the program's name for its own messages, then "line N: " in a batch.
    void Message(std::string_view program, std::string_view text) {
        const auto hold = m_progress.Hold();
        const std::string where = m_line > 0 ? "line " + std::to_string(m_line) + ": " : "";
        std::fprintf(stderr, "%.*s%s%.*s\n", static_cast<int>(program.size()), program.data(),
                     where.c_str(), static_cast<int>(text.size()), text.data());
    }

    tools::CKeysOutput& m_output;
    calc::CInlineJobs m_inlineJobs;
    tools::CProgressLine m_progress;
    long m_line = 0;
    int m_status = 0;
};

// The batch's lines from a file or standard input.
int RunBatch(const tools::KeysCommand& command, CKeysRun& run) {
    files::system::Handle handle = files::system::StandardInput();
    bool opened = false;
    if (command.batchFile != "-") {
        std::int64_t size = 0;
        bool isDirectory = false;
        const std::string reason =
            files::system::OpenForReading(command.batchFile, handle, size, isDirectory);
        if (!reason.empty()) {
            std::fprintf(stderr, "quillaro-keys: %s %s%s\n", command.batchFile.c_str(),
                         isDirectory ? "is a directory" : "cannot be read: ",
                         isDirectory ? "" : reason.c_str());
            return tools::EXIT_BAD_USAGE;
        }
        opened = true;
    }
    tools::CLineReader input(tools::CFileSource(handle), files::system::UnreadBytes(handle));
    bool complete = false;
    long number = 0;
    try {
        for (std::string line;;) {
            const tools::CLineReader::Status status = input.Next(line);
            if (status == tools::CLineReader::READ_ERROR) {
                run.ReadFailure("read error: " + input.Error(), tools::EXIT_BAD_USAGE, 0);
                break;
            }
            if (status == tools::CLineReader::END) {
                complete = true;
                break;
            }
            std::vector<TokenSpan> tokens = SplitBlanks(line);
            run.Run(std::move(line), tokens, ++number);
            if (run.WriteFailed()) {
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        run.OutOfMemory(number + 1);
    }
    if (opened) {
        files::system::Close(handle);
    }
    // A file gets the displays only of an input read to its end.
    if (complete || command.outputFile.empty()) {
        run.Finish();
    }
    return run.Status();
}

}  // namespace

int main(int argc, char** argv) {
    const tools::KeysCommand command = tools::ParseKeysCommand(argc, argv);
    if (command.action != tools::KeysCommand::RUN_BATCH &&
        command.action != tools::KeysCommand::RUN_TOKENS) {
        return tools::AnswerWithoutRunning(command);
    }
    tools::InstallInterruptHandler();
    tools::CKeysOutput output(command.outputFile);
    if (!output.Ok()) {
        return tools::EXIT_WRITE_ERROR;
    }
    tools::RemoveOnInterrupt(output.TemporaryPath());
    CKeysRun run(output, command.quiet);
    if (command.action == tools::KeysCommand::RUN_BATCH) {
        return RunBatch(command, run);
    }
    // Each argument is one token, blanks and all.
    std::string line;
    std::vector<TokenSpan> tokens;
    for (const std::string_view token : command.tokens) {
        tokens.push_back({line.size(), token.size()});
        line += token;
    }
    try {
        run.Run(std::move(line), tokens, 0);
        // A sequence that ran nothing writes no display, and leaves an -o file as it was.
        if (run.Status() != tools::EXIT_BAD_USAGE) {
            run.Finish();
        }
    } catch (const std::bad_alloc&) {
        run.OutOfMemory(0);
    }
    return run.Status();
}
