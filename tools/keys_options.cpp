/*
 * Turns the command line into a KeysCommand and answers the kinds that need no calculator.
 * ParseKeysCommand reads options until the first token and settles on one action; the caller runs
 * the token and batch actions itself and hands the others to AnswerWithoutRunning. That prints the
 * help, the version or the parse error and returns the exit status.
 */
#include "tools/keys_options.h"

#include <cstdio>

#include "calc/program_notices.h"

namespace tools {

KeysCommand ParseKeysCommand(int argc, char** argv) {
    KeysCommand command;
    bool batch = false;
    int next = 1;
    for (; next < argc; ++next) {
        const std::string_view arg(argv[next]);
        // A lone "-" or "-5" lacks the second dash, so it ends the options and becomes the first
        // token.
        if (!arg.starts_with("--")) {
            break;
        }
        // Skipped itself, so in "-- --batch" the word --batch is a token.
        if (arg == "--") {
            ++next;
            break;
        }
        // The first deciding option wins: "--batch --help x" shows the help, while "--bogus
        // --help" is a usage error.
        if (arg == "--help" || arg == "--version") {
            command.action = arg == "--help" ? KeysCommand::SHOW_HELP : KeysCommand::SHOW_VERSION;
            return command;
        }
        if (arg != "--batch") {
            command.action = KeysCommand::BAD_USAGE;
            command.error = "unrecognized option '" + std::string(arg) + "'";
            return command;
        }
        // Only noted here, since tokens that rule it out may still follow.
        batch = true;
    }
    // With no arguments left the list is empty and the action stays RUN_TOKENS, which is valid.
    command.tokens.assign(argv + next, argv + argc);
    if (batch && !command.tokens.empty()) {
        command.action = KeysCommand::BAD_USAGE;
        command.error = "--batch reads its key sequences from standard input, not from arguments";
        command.tokens.clear();
    } else if (batch) {
        command.action = KeysCommand::RUN_BATCH;
    }
    return command;
}

// The tokens and the exit status are plain text here, so a change to the known tokens or to
// EXIT_BAD_USAGE must be repeated by hand.
std::string KeysHelpText() {
    return "Usage: quillaro-keys [--] [TOKEN]...\n"
           "  or:  quillaro-keys --batch\n"
           "Run key sequences on the exact decimal calculator of Quillaro, without its window.\n"
           "\n"
           "With TOKENs, press them in turn on a calculator as after start-up, and print the\n"
           "final display. A token is a button caption (0-9 . +/- Back Erase Reset / * - +\n"
           "% ^ Comb ! Pi 1/Pi e Trunc Ceil Floor sqrt =); a number such as 0.25, typed\n"
           "digit by digit; precision=N, which sets the division precision; or ESC, which\n"
           "aborts the job that the previous token started.\n"
           "\n"
           "Options:\n"
           "      --batch    read one key sequence a line from standard input, tokens\n"
           "                 separated by blanks, each on a fresh calculator, and print\n"
           "                 one display a line\n"
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "      --         end the options: every later argument is a token\n"
           "\n"
           "Options are read only before the first token, and there are no short options:\n"
           "\"-\" is the subtraction key.\n"
           "\n"
           "Message boxes go to standard error as \"CAPTION: TEXT\", beeps as \"beep\".\n"
           "\n"
           "Exit status:\n"
           " 0  if every key sequence ran,\n"
           " 2  if a token or an option was not understood; a sequence with an unknown token\n"
           "    runs nothing and prints no display.\n"
           "\n" +
           calc::EnvironmentNotice() + "\n" + calc::BugReportNotice();
}

// Must not be called for RUN_TOKENS or RUN_BATCH: whatever is neither BAD_USAGE nor SHOW_HELP
// prints the version.
int AnswerWithoutRunning(const KeysCommand& command) {
    if (command.action == KeysCommand::BAD_USAGE) {
        std::fprintf(stderr,
                     "quillaro-keys: %s\nTry 'quillaro-keys --help' for more information.\n",
                     command.error.c_str());
        return EXIT_BAD_USAGE;
    }
    const std::string text = command.action == KeysCommand::SHOW_HELP
                                 ? KeysHelpText()
                                 : calc::VersionNotice("quillaro-keys");
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed before it.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace tools
