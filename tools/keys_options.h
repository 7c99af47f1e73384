#pragma once
// The command line of quillaro-keys. Only long options, and only before the first token, because
// "-" and "+/-" are tokens; "--" ends the options, so that every later argument is a token.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct KeysCommand {
    enum Action { RUN_TOKENS, RUN_BATCH, SHOW_HELP, SHOW_VERSION, BAD_USAGE };
    Action action = RUN_TOKENS;
    // RUN_TOKENS: the key sequence.
    std::vector<std::string_view> tokens;
    // BAD_USAGE: what is wrong, as one line without the program's name.
    std::string error;
};

// Reads argv[1] to argv[argc - 1]; the views point into argv.
KeysCommand ParseKeysCommand(int argc, char** argv);

// The text of --help.
std::string KeysHelpText();

inline constexpr int EXIT_BAD_USAGE = 2;

// For SHOW_HELP, SHOW_VERSION and BAD_USAGE: prints the help or the version on stdout, or the
// error on stderr, and returns the exit status (0, or 1 when stdout could not be written).
int AnswerWithoutRunning(const KeysCommand& command);

}  // namespace tools
