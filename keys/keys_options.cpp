/*
 * Turns the program's arguments into a KeysCommand and answers the commands that need no
 * calculator. Parser walks the arguments once, sending long options and short clusters through the
 * same Apply, and stops at the first token, at "--", or as soon as an option has settled the
 * action. The command's action doubles as the parser's running state, so help, version and errors
 * end the walk without a separate flag. AnswerWithoutRunning then prints the text and gives the
 * exit status.
 */
#include "keys/keys_options.h"

#include <cstdio>
#include <optional>

#include "calc/program_notices.h"
#include "keys/keys_exit.h"
#include "keys/keys_output.h"

namespace tools {

namespace {

// NEXT_IF_ANY differs from REQUIRED only in the long form, where a missing value is accepted. The
// argument taken is not examined, so "--batch -q" reads from a file named "-q".
enum class Argument { NONE, REQUIRED, NEXT_IF_ANY };

struct Option {
    std::string_view name;
    char letter;
    Argument argument;  // of the long form; the short form of one that takes any requires it
};

// --batch takes its file from the next argument when there is one: a batch has no tokens.
constexpr Option kOptions[] = {
    {"batch", 'f', Argument::NEXT_IF_ANY}, {"help", 'h', Argument::NONE},
    {"output", 'o', Argument::REQUIRED},   {"quiet", 'q', Argument::NONE},
    {"version", 'V', Argument::NONE},
};

// Arguments that begin with "-" and are still tokens: "-" (the key) and numbers ("-1", "-.5").
bool IsToken(std::string_view arg) {
    // The size test comes before arg[1] is read, so a lone "-" never reaches the digit checks. An
    // empty argument does not start with "-" and is a token too.
    return !arg.starts_with('-') || arg.size() == 1 || (arg[1] >= '0' && arg[1] <= '9') ||
           arg[1] == '.';
}

// Good for one Parse() call, which moves the finished command out. m_next is the argument being
// looked at; NextArgument moves it forward when an option consumes a value.
class Parser {
public:
    Parser(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    KeysCommand Parse() {
        for (; m_next < m_argc && Running(); ++m_next) {
            const std::string_view arg(m_argv[m_next]);
            if (arg == "--") {
                // The break skips the loop's own increment, so "--" is stepped over here and does
                // not become a token.
                ++m_next;
                break;
            }
            if (IsToken(arg)) {
                break;
            }
            if (arg.starts_with("--")) {
                Long(arg.substr(2));
            } else {
                Shorts(arg.substr(1));
            }
        }
        if (Running()) {
            // m_next now stands at the first token, or at m_argc when there is none. For "-q 1 +
            // 2" it is 2, and the tokens are "1", "+" and "2".
            m_command.tokens.assign(m_argv + m_next, m_argv + m_argc);
            // One argument after a bare "--batch" is its file, so it is the second that ends up
            // here: "--batch a b" fails because of "b".
            if (m_batch && !m_command.tokens.empty()) {
                SetError("--batch reads its key sequences from a file, not from arguments");
            } else if (m_batch) {
                // Set only after the walk: any action but RUN_TOKENS makes Running() false, and
                // options after the batch file, as in "-f FILE -q", would go unread.
                m_command.action = KeysCommand::RUN_BATCH;
            }
        }
        return std::move(m_command);
    }

private:
    // No option has answered (help, version) or failed yet.
    bool Running() const { return m_command.action == KeysCommand::RUN_TOKENS; }

    // Starts from a fresh command, so nothing from options accepted earlier survives beside the
    // error. The new action also stops the loops in Parse and Shorts.
    void SetError(std::string text) {
        m_command = KeysCommand{};
        m_command.action = KeysCommand::BAD_USAGE;
        m_command.error = std::move(text);
    }

    // The argument after the current one, taken as a value.
    std::optional<std::string_view> NextArgument() {
        // Moving m_next onto the value makes the loop in Parse continue after it.
        if (m_next + 1 < m_argc) {
            return m_argv[++m_next];
        }
        return std::nullopt;
    }

    // Handles one long option without its leading "--". The name may be any prefix that fits a
    // single option: "--out=f" gives the name "out" and the value "f", and matches "output".
    void Long(std::string_view body) {
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        std::optional<std::string_view> value;
        // "--output=" has an empty value, which is still a value; only a missing "=" leaves it
        // unset and lets the next argument be taken.
        if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        }
        const Option* match = nullptr;
        std::string candidates;
        int matches = 0;
        for (const Option& option : kOptions) {
            // An exact name wins over longer names that begin with it, so the count is reset to 1
            // whatever prefixes matched before.
            if (option.name == name) {
                match = &option;
                matches = 1;
                break;
            }
            if (option.name.starts_with(name)) {
                match = &option;
                ++matches;
                candidates += " '--" + std::string(option.name) + "'";
            }
        }
        const std::string spelt = "'--" + std::string(name) + "'";
        if (matches == 0) {
            SetError("unrecognized option " + spelt);
        } else if (matches > 1) {
            // The present names all begin with different letters, so only an empty name, as in
            // "--=x", matches more than one.
            SetError("option " + spelt + " is ambiguous; possibilities:" + candidates);
        } else if (match->argument == Argument::NONE && value) {
            SetError("option '--" + std::string(match->name) + "' doesn't allow an argument");
        } else {
            if (match->argument != Argument::NONE && !value) {
                value = NextArgument();
            }
            if (match->argument == Argument::REQUIRED && !value) {
                SetError("option '--" + std::string(match->name) + "' requires an argument");
            } else {
                Apply(*match, value);
            }
        }
    }

    // A cluster of short options ("-qf FILE"); one that takes a value takes the rest of the
    // cluster ("-oFILE"), or else the next argument.
    void Shorts(std::string_view letters) {
        // Running() is checked before each letter, so "-hV" shows the help and never looks at "V".
        for (std::size_t i = 0; i < letters.size() && Running(); ++i) {
            const Option* option = nullptr;
            for (const Option& candidate : kOptions) {
                option = candidate.letter == letters[i] ? &candidate : option;
            }
            const std::string spelt = "-- '" + std::string(1, letters[i]) + "'";
            if (option == nullptr) {
                SetError("invalid option " + spelt);
                return;
            }
            if (option->argument == Argument::NONE) {
                Apply(*option, std::nullopt);
                continue;
            }
            // The rest of the cluster is taken as it stands: "-oFILE" gives "FILE", and "-fq"
            // gives the file "q" rather than the option q. A value ends the cluster, hence the
            // return below.
            const std::optional<std::string_view> value =
                i + 1 < letters.size() ? letters.substr(i + 1) : NextArgument();
            if (value) {
                Apply(*option, value);
            } else {
                SetError("option requires an argument " + spelt);
            }
            return;
        }
    }

    // Records an option whose form has already been checked. A repeated -o or -f replaces the
    // earlier file.
    void Apply(const Option& option, std::optional<std::string_view> value) {
        switch (option.letter) {
            case 'f':
                m_batch = true;
                // The value is missing only for a long "--batch" that comes last; "-" then stands
                // for standard input.
                m_command.batchFile = std::string(value.value_or("-"));
                break;
            case 'h':
                m_command.action = KeysCommand::SHOW_HELP;
                break;
            case 'V':
                m_command.action = KeysCommand::SHOW_VERSION;
                break;
            case 'o':
                // Long and Shorts both report an error instead of calling Apply when a required
                // value is missing, so value is set here.
                m_command.outputFile = std::string(*value);
                break;
            case 'q':
                m_command.quiet = true;
                break;
        }
    }

    int m_argc;
    char** m_argv;
    // Starts at 1 to pass over the program's name.
    int m_next = 1;
    bool m_batch = false;
    KeysCommand m_command;
};

}  // namespace

KeysCommand ParseKeysCommand(int argc, char** argv) {
    return Parser(argc, argv).Parse();
}

// The option list repeats kOptions and the statuses repeat keys_exit.h by hand, so a change to
// either has to be made here as well.
std::string KeysHelpText() {
    return "Usage: quillaro-keys [OPTION]... [--] [TOKEN]...\n"
           "  or:  quillaro-keys [OPTION]... --batch [FILE]\n"
           "Run key sequences on the exact decimal calculator of Quillaro, without its window.\n"
           "\n"
           "With TOKENs, press them in turn on a calculator as after start-up, and print the\n"
           "final display. A token is a button caption (0-9 . +/- Back Erase Reset / * - +\n"
           "% ^ Comb ! Pi 1/Pi e Trunc Ceil Floor sqrt =); a number such as 0.25, .5 or -1,\n"
           "typed key by key (a leading \"-\" presses +/- after the digits); @FILE, the number\n"
           "in FILE, pasted as the clipboard's text would be (surrounding white space and a\n"
           "line end are allowed); precision=N, which sets the division precision; or ESC,\n"
           "which aborts the job that the previous token started. A lone \"-\" is the\n"
           "subtraction key.\n"
           "\n"
           "Options:\n"
           "  -f, --batch [FILE]  read one key sequence a line from FILE (standard input\n"
           "                      when FILE is \"-\" or not given), tokens separated by\n"
           "                      blanks, each on a fresh calculator\n"
           "  -o, --output=FILE   write the displays to FILE instead of standard output;\n"
           "                      FILE is replaced only once everything is written\n"
           "  -q, --quiet         show no progress line on the terminal\n"
           "  -h, --help          display this help and exit\n"
           "  -V, --version       output version information and exit\n"
           "      --              end the options: every later argument is a token\n"
           "\n"
           "Options come before the first token. Long options may be abbreviated.\n"
           "\n"
           "A batch writes one line for each line it reads, in order: the display after the\n"
           "line's sequence (a fresh calculator's for an empty line; after a refusal, the\n"
           "display as the box left it), or an empty line when the line has an unknown\n"
           "token or a FILE that cannot be read, in which case nothing of it runs.\n"
           "\n"
           "Message boxes go to standard error as \"CAPTION: TEXT\", beeps as \"beep\"; in a\n"
           "batch each message begins with \"line N: \". When standard error is a terminal,\n"
           "a job that runs longer than a second shows its running time and share done\n"
           "there until it ends.\n"
           "\n"
           "Exit status:\n"
           "   0  if every sequence ran without a refusal,\n"
           "   1  if the output could not be written,\n"
           "   2  if an option, a token or a FILE could not be used, or the input could\n"
           "      not be read,\n"
           "   3  if the calculator refused a computation with a box (Allocation Error\n"
           "      included), or a FILE did not hold a number,\n"
           " 130  if interrupted (SIGINT); an --output FILE is then left as it was.\n"
           "A batch runs all its lines, and exits with the highest status of its lines.\n"
           "\n" +
           calc::EnvironmentNotice() + "\n" + calc::BugReportNotice();
}

// Meant for BAD_USAGE, SHOW_HELP and SHOW_VERSION: any other action would fall through to the
// version text. Errors go to standard error, the requested texts to standard output.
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
    // Help or version text that could not be written counts as a failure, so the status is 1
    // rather than 0.
    return WriteStandardOutput(text) ? 0 : EXIT_WRITE_ERROR;
}

}  // namespace tools
