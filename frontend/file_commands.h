#pragma once
// Saving the display or the History to a file and opening a number from one, the same in every
// window (paths are UTF-8): each runs as a file job of the controller (the busy state, ESC abandons
// it), the file is written atomically (files/atomic_file.h) and read by the paste's rules
// (files/number_file.h). A failure or a refusal shows one warning box naming the file and the
// reason; the calculator and any earlier file stay as they were. Each call returns false, doing
// nothing, while a job runs.

#include <string>
#include <string_view>

#include "calc/calculator.h"
#include "calc/digit_count.h"
#include "calc/view.h"

namespace frontend {

// What a window asks its file dialog for.
enum class FileRequest { SaveNumber, OpenNumber, SaveHistory };

inline constexpr std::string_view SAVE_ERROR_CAPTION = "Save Error";
inline constexpr std::string_view OPEN_ERROR_CAPTION = "Open Error";

// "quillaro-1000000-digits.txt": the digits of both parts.
std::string SuggestedNumberFileName(calc::DigitCount count);
inline constexpr std::string_view SUGGESTED_HISTORY_FILE_NAME = "quillaro-history.txt";

// Writes the display's text, exactly as a copy takes it, to path.
bool SaveNumber(calc::CCalculatorController& controller, calc::IView& view,
                const std::string& path);
// Writes the History, one "left op right = result" line an entry, oldest first.
bool SaveHistory(calc::CCalculatorController& controller, calc::IView& view,
                 const std::string& path);
// Makes the number in path the current entry, as a paste of its text would.
bool OpenNumber(calc::CCalculatorController& controller, calc::IView& view,
                const std::string& path);

}  // namespace frontend
