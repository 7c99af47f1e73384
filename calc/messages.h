#pragma once
// Texts and captions of the calculator's warning boxes.

#include <string_view>

namespace calc {

inline constexpr std::string_view CANNOT_COMPUTE_CAPTION = "Cannot Compute";
inline constexpr std::string_view RATIONAL_EXPONENT_TEXT =
    "Powers to rational exponents cannot be calculated";
inline constexpr std::string_view DIVISION_BY_ZERO_TEXT = "Division by zero is undefined";
inline constexpr std::string_view FACTORIAL_DOMAIN_TEXT =
    "Factorials are defined for whole numbers that are not negative";
inline constexpr std::string_view COMBINATION_DOMAIN_TEXT =
    "Combinations are defined for whole numbers that are not negative";

inline constexpr std::string_view NEGATIVE_ROOT_CAPTION = "Square Root of Negative";
inline constexpr std::string_view NEGATIVE_ROOT_TEXT = "Imaginary numbers do not exist";

// Any other failure of a computation: nothing expects one, but the calculator goes on.
inline constexpr std::string_view FAULT_TEXT = "The calculation failed and was dropped";

inline constexpr std::string_view OUT_OF_MEMORY_CAPTION = "Allocation Error";
inline constexpr std::string_view OUT_OF_MEMORY_TEXT =
    "Not enough memory to complete the calculation";

// The clipboard's boxes. A copy that finds no memory for the text says so under
// OUT_OF_MEMORY_CAPTION; every other failure has CLIPBOARD_ERROR_CAPTION.
inline constexpr std::string_view CLIPBOARD_ERROR_CAPTION = "Clipboard Error";
inline constexpr std::string_view CLIPBOARD_OPEN_TEXT = "Error opening system clipboard.";
inline constexpr std::string_view CLIPBOARD_EMPTY_TEXT = "Error emptying system clipboard.";
inline constexpr std::string_view CLIPBOARD_COPY_MEMORY_TEXT = "Unable to perform clipboard copy";
inline constexpr std::string_view CLIPBOARD_LOCK_TEXT = "Unable to lock clipboard data";

}  // namespace calc
