/*
 * Settles whether the process should only print something and end. AnswerCommandLine parses the
 * arguments and passes the outcome to Refuse or Print, whose results are the exit status.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <string>

#include "calc/program_notices.h"

namespace ui {

namespace {

constexpr int EXIT_BAD_USAGE = 2;

std::string HelpText() {
    return "Usage: quillaro [OPTION]\n"
           "Open the Quillaro window: an exact calculator for decimal numbers of any length.\n"
           "\n"
           "The window takes no arguments. For the calculator without a window, driven by\n"
           "key sequences from scripts, see quillaro-keys.\n"
           "\n"
           "Options:\n"
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n" +
           calc::EnvironmentNotice() + "\n" + calc::BugReportNotice();
}

int Refuse(const QString& what) {
    // The message is an argument and not part of the format, so a percent sign typed by the user
    // is printed as it is.
    std::fprintf(stderr, "quillaro: %s\nTry 'quillaro --help' for more information.\n",
                 what.toLocal8Bit().constData());
    return EXIT_BAD_USAGE;
}

int Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output may sit in the buffer until the flush, so a full disk can show up only here.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    if (argc <= 1) {
        return std::nullopt;
    }
    QStringList arguments;
    // Starts at 0 because the parser takes the first entry as the program's name.
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    // "-style" is one unknown option, not the letters s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // parse() reports an error to the caller, where process() would end the program itself.
    if (!parser.parse(arguments)) {
        return Refuse(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refuse(QStringLiteral("unexpected argument '%1': the window takes no arguments")
                          .arg(parser.positionalArguments().first()));
    }
    // Errors come first and help comes before version: "--help x" is refused, and "--help
    // --version" prints the help.
    if (parser.isSet(help)) {
        return Print(HelpText());
    }
    if (parser.isSet(version)) {
        return Print(calc::VersionNotice("quillaro"));
    }
    return std::nullopt;  // a lone "--"
}

}  // namespace ui
