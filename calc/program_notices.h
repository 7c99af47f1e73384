#pragma once
// What every program prints for --version, and the bug-report lines that end its --help, in the
// form of the GNU coding standards.

#include <string>
#include <string_view>

namespace calc {

// "<program> (Quillaro) <version>", then the copyright, the licence and the warranty lines.
std::string VersionNotice(std::string_view program);

// The environment variables every program reads, for --help.
std::string EnvironmentNotice();

// Where to report bugs, and the home page.
std::string BugReportNotice();

}  // namespace calc
