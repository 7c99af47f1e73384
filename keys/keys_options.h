#pragma once
// The command line of quillaro-keys, read as getopt_long reads one: short options (clustered,
// "-qo FILE", "-oFILE"), long ones and any unambiguous abbreviation of them ("--vers"), with
// "--opt=VALUE" or "--opt VALUE". Options stop at the first token, and "--" ends them so that every
// later argument is a token. "-" and numbers such as "-1" or "-.5" are tokens, never options.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct KeysCommand {
    enum Action { RUN_TOKENS, RUN_BATCH, SHOW_HELP, SHOW_VERSION, BAD_USAGE };
    Action action = RUN_TOKENS;
    // RUN_TOKENS: the key sequence.
    std::vector<std::string_view> tokens;
    // RUN_BATCH: the file of key sequences; "-" is standard input.
    std::string batchFile = "-";
    // Where the displays go; empty for standard output.
    std::string outputFile;
    // No progress line on a terminal.
    bool quiet = false;
    // BAD_USAGE: what is wrong, as one line without the program's name.
    std::string error;
};

// Reads argv[1] to argv[argc - 1]; the views point into argv.
KeysCommand ParseKeysCommand(int argc, char** argv);

// The text of --help.
std::string KeysHelpText();

// For SHOW_HELP, SHOW_VERSION and BAD_USAGE: prints the help or the version on stdout, or the
// error and a "Try" line on stderr, and returns the exit status.
int AnswerWithoutRunning(const KeysCommand& command);

}  // namespace tools
