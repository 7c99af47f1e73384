// The engine's arithmetic against GMP.
//
// For operands built from the fuzz input, every operation gives digit for digit the result that
// its rule gives on scaled GMP integers (a decimal is an integer times a power of ten): sums,
// differences, products, remainders, whole powers, factorials and integer parts exactly; quotients
// truncated towards zero to max(P, S0) fraction digits, S0 being the scale at which the long
// division produces its first digit group; square roots truncated to the radicand's precision. The
// operands are unchanged afterwards, and every result is in normal form.
//
// Input, one item a line:
//   <op>[ <precision>]  op one of + - * / % ^ ! r c t u d (r square root, c combination;
//                       t, u, d the integer part towards zero, up, down); the precision
//                       (default 50) is the left operand's
//   <left operand>
//   <right operand>     for the two-operand operations and the comparisons
// An operand is an optional "-" and digits with at most one "."; "(ddd)n" stands for the group
// ddd written n times and "[n:s]" for n pseudo-random digits from the seed s, so that short
// inputs make long operands, runs of nines and zeros among them. Other inputs are skipped.

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/big_number.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMaxOperandDigits = 12000;
constexpr long kMaxPrecision = 4000;
constexpr long kMaxResultDigits = 40000;
constexpr long kMaxFactorial = 2000;

// value x 10^-scale.
struct Decimal {
    mpz_class value;
    long scale = 0;
};

struct Operand {
    std::string text;
    std::string intDigits;
    std::string fracDigits;
    bool negative = false;
    Decimal decimal;
};

mpz_class PowerOfTen(long exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return result;
}

// Both values at the larger of the two scales.
std::pair<mpz_class, mpz_class> Aligned(const Decimal& a, const Decimal& b, long& scale) {
    scale = std::max(a.scale, b.scale);
    return {a.value * PowerOfTen(scale - a.scale), b.value * PowerOfTen(scale - b.scale)};
}

// The text ToText(true) writes for the decimal: no leading zeros, no trailing fraction zeros,
// nothing before the point of a number below one, "0" for zero.
std::string CanonicalText(const Decimal& d) {
    if (d.value == 0) {
        return "0";
    }
    const std::string digits = mpz_class(abs(d.value)).get_str();
    std::string intDigits;
    std::string fracDigits;
    if (d.scale <= 0) {
        intDigits = digits + std::string(static_cast<std::size_t>(-d.scale), '0');
    } else if (static_cast<long>(digits.size()) <= d.scale) {
        fracDigits = std::string(static_cast<std::size_t>(d.scale) - digits.size(), '0') + digits;
    } else {
        intDigits = digits.substr(0, digits.size() - static_cast<std::size_t>(d.scale));
        fracDigits = digits.substr(digits.size() - static_cast<std::size_t>(d.scale));
    }
    fracDigits.erase(fracDigits.find_last_not_of('0') + 1);
    return (d.value < 0 ? "-" : "") + intDigits + (fracDigits.empty() ? "" : "." + fracDigits);
}

// The integer and fraction digits of the number in normal form (no leading integer zeros, no
// trailing fraction zeros), as the long division reads them.
std::pair<std::string, std::string> NormalDigits(const Decimal& d) {
    std::string text = CanonicalText(d);
    if (text == "0") {
        return {};
    }
    if (text[0] == '-') {
        text.erase(0, 1);
    }
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, point), text.substr(point + 1)};
}

// S0: the scale of the long division after it has aligned dividend and divisor.
long FirstGroupScale(const Decimal& x, const Decimal& y) {
    const auto [xInt, xFrac] = NormalDigits(x);
    const auto [yInt, yFrac] = NormalDigits(y);
    std::string dx = xInt + xFrac;
    std::string dy = yInt + yFrac;
    const long dividendWidth = std::max<long>(dx.size(), dy.size() + 1);
    const long divisorWidth = dividendWidth - 1;
    long scale = static_cast<long>(xFrac.size()) - static_cast<long>(yFrac.size());
    dx.erase(0, dx.find_first_not_of('0'));
    dy.erase(0, dy.find_first_not_of('0'));
    if (static_cast<long>(dx.size()) < dividendWidth) {
        scale += dividendWidth - static_cast<long>(dx.size());
        dx.append(static_cast<std::size_t>(dividendWidth) - dx.size(), '0');
    }
    bool smallerSomewhere = false;
    for (std::size_t i = 0; i < dy.size(); ++i) {
        smallerSomewhere = smallerSomewhere || dx[i] < dy[i];
    }
    const long width = smallerSomewhere ? divisorWidth : dividendWidth;
    if (static_cast<long>(dy.size()) < width) {
        scale -= width - static_cast<long>(dy.size());
    }
    return scale;
}

// x / y (y not zero) by the division's rules at the dividend's precision.
Decimal Quotient(const Decimal& x, const Decimal& y, long precision) {
    if (x.value == 0) {
        return {};
    }
    long scale = 0;
    const auto [a, b] = Aligned(x, y, scale);
    if (abs(b) == PowerOfTen(scale)) {  // y is 1 or -1: every digit of x stays
        return {y.value < 0 ? mpz_class(-x.value) : x.value, x.scale};
    }
    if (abs(a) == abs(b)) {
        return {(a < 0) == (b < 0) ? 1 : -1, 0};
    }
    const long digits = std::max(precision, FirstGroupScale(x, y));
    mpz_class numerator = abs(a);
    mpz_class denominator = abs(b);
    if (digits >= 0) {
        numerator *= PowerOfTen(digits);
    } else {
        denominator *= PowerOfTen(-digits);
    }
    mpz_class q = numerator / denominator;  // truncates
    return {(a < 0) != (b < 0) ? mpz_class(-q) : q, digits};
}

Decimal Remainder(const Decimal& x, const Decimal& y) {
    long scale = 0;
    const auto [a, b] = Aligned(x, y, scale);
    return {a % b, scale};  // the sign of the dividend
}

Decimal RaisedTo(const Decimal& x, unsigned long exponent) {
    Decimal result;
    mpz_pow_ui(result.value.get_mpz_t(), x.value.get_mpz_t(), exponent);
    result.scale = x.scale * static_cast<long>(exponent);
    return result;
}

// floor(sqrt(x) x 10^precision) x 10^-precision, for x >= 0.
Decimal SquareRoot(const Decimal& x, long precision) {
    const long shift = 2 * precision - x.scale;
    const mpz_class scaled = shift >= 0 ? mpz_class(x.value * PowerOfTen(shift))
                                        : mpz_class(x.value / PowerOfTen(-shift));
    Decimal root;
    mpz_sqrt(root.value.get_mpz_t(), scaled.get_mpz_t());
    root.scale = precision;
    return root;
}

// A whole number in [0, limit], or nothing.
std::optional<long> SmallWhole(const Operand& x, long limit) {
    if (!x.fracDigits.empty() || x.negative || x.intDigits.size() > 9) {
        return std::nullopt;
    }
    const long value = x.intDigits.empty() ? 0 : std::stol(x.intDigits);
    return value <= limit ? std::optional<long>(value) : std::nullopt;
}

// Reads an operand line (grammar at the top); nothing when it is malformed or too long.
std::optional<Operand> ExpandOperand(std::string_view pattern) {
    Operand operand;
    std::string* part = &operand.intDigits;
    std::size_t i = 0;
    if (i < pattern.size() && pattern[i] == '-') {
        operand.negative = true;
        ++i;
    }
    const auto readCount = [&](char end) -> std::optional<std::uint64_t> {
        std::uint64_t n = 0;
        std::size_t start = i;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && i - start < 12) {
            n = n * 10 + static_cast<std::uint64_t>(pattern[i++] - '0');
        }
        if (i == start || (end != 0 && (i >= pattern.size() || pattern[i++] != end))) {
            return std::nullopt;
        }
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c >= '0' && c <= '9') {
            part->push_back(c);
            ++i;
        } else if (c == '.' && part == &operand.intDigits) {
            part = &operand.fracDigits;
            ++i;
        } else if (c == '(') {
            const std::size_t close = pattern.find(')', i);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view group = pattern.substr(i + 1, close - i - 1);
            if (group.empty() || group.find_first_not_of("0123456789") != std::string_view::npos) {
                return std::nullopt;
            }
            i = close + 1;
            const auto times = readCount(0);
            if (!times || *times * group.size() > kMaxOperandDigits) {
                return std::nullopt;
            }
            for (std::uint64_t k = 0; k < *times; ++k) {
                part->append(group);
            }
        } else if (c == '[') {
            ++i;
            const auto count = readCount(':');
            const auto seed = count ? readCount(']') : std::nullopt;
            if (!seed || *count > kMaxOperandDigits) {
                return std::nullopt;
            }
            std::uint64_t state = *seed;
            for (std::uint64_t k = 0; k < *count; ++k) {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                part->push_back(static_cast<char>('0' + (state >> 33) % 10));
            }
        } else {
            return std::nullopt;
        }
        if (operand.intDigits.size() + operand.fracDigits.size() > kMaxOperandDigits) {
            return std::nullopt;
        }
    }
    operand.text = (operand.negative ? "-" : "") + operand.intDigits +
                   (operand.fracDigits.empty() ? "" : "." + operand.fracDigits);
    const std::string digits = operand.intDigits + operand.fracDigits;
    operand.decimal.value = digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
    if (operand.negative) {
        operand.decimal.value = -operand.decimal.value;
    }
    operand.decimal.scale = static_cast<long>(operand.fracDigits.size());
    return operand;
}

std::vector<std::string_view> Lines(std::string_view input) {
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        lines.push_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return lines;
}

struct Case {
    char op = 0;
    long precision = CBigNumber::DEFAULT_PRECISION;
    Operand x;
    Operand y;
};

void RequireSame(const Case& c, const CBigNumber& result, const Decimal& expected) {
    const std::string what = std::string("operation ") + c.op;
    fuzz::RequireNormalForm(result, what);
    const std::string got = result.ToText(true);
    const std::string want = CanonicalText(expected);
    fuzz::Require(got == want, what + " differs from GMP",
                  "precision " + std::to_string(c.precision) + "\nx = " +
                      fuzz::Abbreviated(c.x.text) + "\ny = " + fuzz::Abbreviated(c.y.text) +
                      "\nengine " + fuzz::Abbreviated(got) + "\nGMP    " + fuzz::Abbreviated(want));
}

void CheckComparisons(const CBigNumber& x, const CBigNumber& y, const Case& c) {
    long scale = 0;
    const auto [a, b] = Aligned(c.x.decimal, c.y.decimal, scale);
    const bool ok =
        x.Equals(y) == (a == b) && x.IsLessThan(y) == (a < b) && x.IsGreaterThan(y) == (a > b);
    fuzz::Require(ok, "comparison differs from GMP", c.x.text + "\n" + c.y.text);
}

// Runs the case's operation on the engine and on GMP; cases out of range are skipped.
void Check(const Case& c, const CBigNumber& x, const CBigNumber& y) {
    const Decimal& dx = c.x.decimal;
    const Decimal& dy = c.y.decimal;
    switch (c.op) {
        case '+':
        case '-': {
            long scale = 0;
            const auto [a, b] = Aligned(dx, dy, scale);
            RequireSame(c, c.op == '+' ? x.Add(y) : x.Subtract(y),
                        Decimal{c.op == '+' ? mpz_class(a + b) : mpz_class(a - b), scale});
            return;
        }
        case '*':
            // Equal operand lines square one number (a path of its own).
            RequireSame(c, c.x.text == c.y.text ? x.Multiply(x) : x.Multiply(y),
                        Decimal{dx.value * dy.value, dx.scale + dy.scale});
            return;
        case '/':
            if (dy.value == 0) {
                return;  // refused by the calculator
            }
            RequireSame(c, x.Divide(y), Quotient(dx, dy, c.precision));
            return;
        case '%':
            if (dy.value == 0) {
                return;
            }
            RequireSame(c, x.Modulus(y), Remainder(dx, dy));
            return;
        case '^': {
            const bool negative = c.y.negative;
            Operand magnitude = c.y;
            magnitude.negative = false;
            const auto e = SmallWhole(magnitude, kMaxResultDigits);
            const long baseDigits = static_cast<long>(c.x.intDigits.size() + c.x.fracDigits.size());
            if (!e || *e * std::max(baseDigits, 1L) > kMaxResultDigits ||
                (negative && dx.value == 0)) {
                return;
            }
            const Decimal power = RaisedTo(dx, static_cast<unsigned long>(*e));
            RequireSame(c, x.Power(y),
                        negative ? Quotient(Decimal{1, 0}, power, c.precision) : power);
            return;
        }
        case '!': {
            const auto n = SmallWhole(c.x, kMaxFactorial);
            if (!n) {
                return;
            }
            Decimal factorial;
            mpz_fac_ui(factorial.value.get_mpz_t(), static_cast<unsigned long>(*n));
            RequireSame(c, x.Factorial(), factorial);
            return;
        }
        case 't':
        case 'u':
        case 'd': {
            // Integer parts: towards zero, up, down.
            Decimal whole;
            const mpz_class one = PowerOfTen(dx.scale);
            if (c.op == 't') {
                mpz_tdiv_q(whole.value.get_mpz_t(), dx.value.get_mpz_t(), one.get_mpz_t());
            } else if (c.op == 'u') {
                mpz_cdiv_q(whole.value.get_mpz_t(), dx.value.get_mpz_t(), one.get_mpz_t());
            } else {
                mpz_fdiv_q(whole.value.get_mpz_t(), dx.value.get_mpz_t(), one.get_mpz_t());
            }
            RequireSame(c,
                        c.op == 't'   ? x.Truncate()
                        : c.op == 'u' ? x.Ceiling()
                                      : x.Floor(),
                        whole);
            return;
        }
        case 'r':
            if (dx.value < 0 || c.precision < 0) {
                return;
            }
            RequireSame(c, x.SquareRoot(), SquareRoot(dx, c.precision));
            return;
        case 'c': {
            const auto n = SmallWhole(c.x, kMaxFactorial);
            const auto r = SmallWhole(c.y, kMaxFactorial);
            if (!n || !r) {  // r > n gives 0
                return;
            }
            Decimal binomial;
            mpz_bin_uiui(binomial.value.get_mpz_t(), static_cast<unsigned long>(*n),
                         static_cast<unsigned long>(*r));
            RequireSame(c, Combination(x, y), binomial);
            return;
        }
        default:
            return;
    }
}

std::optional<Case> ReadCase(std::string_view input) {
    const std::vector<std::string_view> lines = Lines(input);
    if (lines.size() < 2 || lines[0].empty()) {
        return std::nullopt;
    }
    Case c;
    c.op = lines[0][0];
    const std::string_view precision = lines[0].substr(1);
    const std::size_t start = precision.find_first_not_of(' ');
    if (start != std::string_view::npos) {
        const std::string_view number = precision.substr(start);
        const bool negative = number[0] == '-';
        const std::string_view digits = number.substr(negative ? 1 : 0);
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        c.precision = std::min(std::stol(std::string(digits)), kMaxPrecision) * (negative ? -1 : 1);
    }
    auto x = ExpandOperand(lines[1]);
    auto y = ExpandOperand(lines.size() > 2 ? lines[2] : std::string_view("0"));
    if (!x || !y) {
        return std::nullopt;
    }
    c.x = std::move(*x);
    c.y = std::move(*y);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto c = ReadCase(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!c) {
        return 0;
    }
    CBigNumber x(c->x.text);
    x.m_nPrecision = static_cast<std::int32_t>(c->precision);
    const CBigNumber y(c->y.text);
    const std::string xText = x.ToText(true);
    const std::string yText = y.ToText(true);
    fuzz::Require(xText == CanonicalText(c->x.decimal) && yText == CanonicalText(c->y.decimal),
                  "an operand parses to another number", c->x.text + "\n" + c->y.text);

    CheckComparisons(x, y, *c);
    Check(*c, x, y);
    fuzz::Require(x.ToText(true) == xText && y.ToText(true) == yText &&
                      x.m_nPrecision == static_cast<std::int32_t>(c->precision),
                  "an operation changed its operands");
    return 0;
}
