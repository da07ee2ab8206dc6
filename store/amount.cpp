#include "store/amount.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "store/bytes.h"

namespace store {
namespace {

constexpr std::size_t kWhole = 0, kHundredths = 4, kSign = 6;
static_assert(kSign + 1 == kSignedAmountSize);

constexpr std::uint32_t kMaxWhole = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kPaddedWholeWidth = 9;

// From here on the significant-digit form would lose cents, so the text is built from cents.
constexpr double kCentsFormFrom = 1e11;

SignedAmount clamped(char sign) { return {kMaxWhole, 99, sign}; }

double magnitude(const SignedAmount& amount)
{
    return static_cast<double>(amount.whole) + static_cast<double>(amount.hundredths) / 100.0;
}

// Significant digits for the shortest form: two decimals up to 100, three above (100 counts
// twice), so the third decimal can decide the rounding.
int significantDigits(double value)
{
    if (value < 1.0)
        return 2;
    constexpr std::array<double, 10> thresholds{10, 100, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    int digits = 3;
    for (const double threshold : thresholds) {
        if (value > threshold)
            ++digits;
    }
    return digits;
}

// The value with `digits` significant digits, trailing zeros dropped, and a trailing '.' when
// there is no fraction. Locale-independent.
std::string shortestFixed(double value, int digits)
{
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, digits);
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    if (text.find('.') == std::string::npos)
        text += '.';
    return text;
}

// Whole digits, '.', exactly two decimals, for values below kCentsFormFrom.
std::string significantDigitText(double value)
{
    const bool lifted = value < 0.1;   // below 0.1 the digit count would drop the cents
    if (lifted)
        value += 1.0;
    const int digits = significantDigits(value);
    std::string text;
    // Each round adds 0.005 and so carries the third decimal away; the bound is only a guard.
    for (int round = 0; round < 8; ++round) {
        text = shortestFixed(value, digits);
        if (text.back() == '.')
            text += "00";
        else if (text[text.size() - 2] == '.')
            text += '0';
        const std::size_t point = text.find('.');
        const bool roundUp = text.size() > point + 3 && text[point + 3] >= '5';
        text.resize(point + 3);
        if (!roundUp)
            break;
        value += 0.005;
    }
    if (lifted)
        text[0] = '0';
    return text;
}

std::string centsText(double value)
{
    // Fixed with two decimals rounds the exact binary value to cents.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0.00");
}

}  // namespace

void encode(const SignedAmount& amount, std::span<char, kSignedAmountSize> out)
{
    putU32(out.subspan<kWhole, 4>(), amount.whole);
    putU16(out.subspan<kHundredths, 2>(), amount.hundredths);
    out[kSign] = amount.sign;
}

std::optional<SignedAmount> decodeSignedAmount(std::span<const char, kSignedAmountSize> in)
{
    const SignedAmount amount{getU32(in.subspan<kWhole, 4>()), getU16(in.subspan<kHundredths, 2>()), in[kSign]};
    if (amount.whole > kMaxWhole || amount.hundredths > 99 || (amount.sign != '+' && amount.sign != '-'))
        return std::nullopt;
    return amount;
}

double toDouble(const SignedAmount& amount)
{
    return amount.sign == '-' ? -magnitude(amount) : magnitude(amount);
}

double applyAmount(const SignedAmount& old, const SignedAmount& amount)
{
    // Same doubles as o + a, o − a, −(o + a) and a − o for the four sign pairs.
    return toDouble(old) + toDouble(amount);
}

std::int64_t magnitudeCents(const SignedAmount& amount)
{
    return std::int64_t{amount.whole} * 100 + amount.hundredths;
}

std::int64_t signedCents(const SignedAmount& amount)
{
    return amount.sign == '-' ? -magnitudeCents(amount) : magnitudeCents(amount);
}

SignedAmount splitValue(double value)
{
    if (!std::isfinite(value))
        return {};
    const double whole = std::trunc(value);
    const double hundredths = std::trunc((value - whole) * 100.01);
    const double magnitudeWhole = std::fabs(whole);
    SignedAmount amount;
    amount.sign = value >= 0 ? '+' : '-';
    if (magnitudeWhole > kMaxWhole)
        return clamped(amount.sign);
    amount.whole = static_cast<std::uint32_t>(magnitudeWhole);
    amount.hundredths = static_cast<std::uint16_t>(std::fabs(hundredths));
    if (amount.hundredths >= 100) {
        amount.hundredths = static_cast<std::uint16_t>(amount.hundredths - 100);
        if (++amount.whole > kMaxWhole)
            return clamped(amount.sign);
    }
    return amount;
}

void appendAmountText(std::string& out, double value, Pad mode)
{
    value = std::isfinite(value) ? std::fabs(value) : 0.0;
    const std::string text = value < kCentsFormFrom ? significantDigitText(value) : centsText(value);
    const std::size_t wholeWidth = text.find('.');
    if (mode != Pad::None && wholeWidth < kPaddedWholeWidth)
        out.append(kPaddedWholeWidth - wholeWidth, mode == Pad::Underscore ? '_' : '0');
    out += text;
}

std::string amountText(double value, Pad mode)
{
    std::string out;
    appendAmountText(out, value, mode);
    return out;
}

}  // namespace store
