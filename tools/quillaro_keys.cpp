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
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/key_session.h"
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

// Runs one key sequence on a fresh calculator; returns false for an unknown token.
bool RunSequence(const std::vector<std::string_view>& tokens) {
    for (const std::string_view token : tokens) {
        if (!calc::CKeySession::IsKnownToken(token)) {
            std::fprintf(stderr, "quillaro-keys: unknown token \"%.*s\"\n",
                         static_cast<int>(token.size()), token.data());
            return false;
        }
    }
    calc::CKeySession session;
    for (const std::string_view token : tokens) {
        session.Press(token);
        PrintEvents(session.View());
    }
    session.FinishJob();
    PrintEvents(session.View());
    std::string display = session.View().DisplayText();
    display += '\n';
    std::fwrite(display.data(), 1, display.size(), stdout);
    return true;
}

std::vector<std::string_view> SplitBlanks(std::string_view line) {
    std::vector<std::string_view> tokens;
    constexpr std::string_view blanks = " \t\r";
    for (std::size_t begin = line.find_first_not_of(blanks); begin != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(blanks, begin), line.size());
        tokens.push_back(line.substr(begin, end - begin));
        begin = line.find_first_not_of(blanks, end);
    }
    return tokens;
}

}  // namespace

int main(int argc, char** argv) {
    const tools::KeysCommand command = tools::ParseKeysCommand(argc, argv);
    if (command.action == tools::KeysCommand::RUN_BATCH) {
        bool allKnown = true;
        for (std::string line; std::getline(std::cin, line);) {
            allKnown = RunSequence(SplitBlanks(line)) && allKnown;
            std::fflush(stdout);
        }
        return allKnown ? 0 : EXIT_UNKNOWN_TOKEN;
    }
    if (command.action == tools::KeysCommand::RUN_TOKENS) {
        return RunSequence(command.tokens) ? 0 : EXIT_UNKNOWN_TOKEN;
    }
    return tools::AnswerWithoutRunning(command);
}
