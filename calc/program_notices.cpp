/*
 * Builds the version, environment and bug-report texts, each returned as a new string that ends
 * with a line feed, so a caller can print them one after another. Product details come from
 * macros.
 */
#include "calc/program_notices.h"

#include "quillaro_version.h"

namespace calc {

std::string VersionNotice(std::string_view program) {
    std::string notice(program);
    notice += " (" QUILLARO_PRODUCT_NAME ") ";
    // Appended in a statement of its own, so this macro need not be a string literal.
    notice += QUILLARO_VERSION_STRING;
    // The full stop keeps the man page's COPYRIGHT paragraph, which joins the lines, readable.
    notice += "\n" QUILLARO_COPYRIGHT
              ".\n"
              "Licensed under the MIT licence, whose text comes with the program.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n";
    return notice;
}

std::string EnvironmentNotice() {
    return "Environment:\n"
           "  QUILLARO_THREADS  the most threads a computation runs on; by default, and at\n"
           "                    most, as many as the processor has\n"
           "  QUILLARO_CPU      \"plain\" runs the plain x86-64 kernels even where the\n"
           "                    processor has AVX2\n";
}

std::string BugReportNotice() {
    // Neighbouring literals are joined at compile time, which requires these macros to expand to
    // string literals.
    return "Report bugs to: <" QUILLARO_BUG_URL ">\n" QUILLARO_PRODUCT_NAME
           " home page: <" QUILLARO_HOMEPAGE_URL ">\n";
}

}  // namespace calc
