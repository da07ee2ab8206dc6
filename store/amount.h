#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace store {

// Sign and magnitude, as the record files hold it. Never a double at rest.
struct SignedAmount {
    std::uint32_t whole = 0;        // magnitude of the whole part; the field is signed, so < 2^31
    std::uint16_t hundredths = 0;   // 0..99
    char sign = '+';                // '+' credit ("Haben"), '-' debit ("Soll")
    bool operator==(const SignedAmount&) const = default;
};

inline constexpr std::size_t kSignedAmountSize = 7;   // u32 whole, u16 hundredths, sign

void encode(const SignedAmount& amount, std::span<char, kSignedAmountSize> out);
// nullopt for bytes no writer produces: hundredths > 99, a negative whole part, an unknown sign.
std::optional<SignedAmount> decodeSignedAmount(std::span<const char, kSignedAmountSize> in);

// sign × (whole + hundredths / 100).
double toDouble(const SignedAmount& amount);
// The signed old balance plus the signed amount.
double applyAmount(const SignedAmount& old, const SignedAmount& amount);
// In cents, for exact 64-bit sums and comparisons.
std::int64_t magnitudeCents(const SignedAmount& amount);
std::int64_t signedCents(const SignedAmount& amount);   // negative for '-'

// Back from a double: whole = trunc(x), hundredths = trunc(fraction × 100.01) (the factor lifts
// values such as 0.29 that lie just below their hundredth), 100 hundredths carry into the whole
// part. Magnitudes beyond the 32-bit signed field are clamped to it; callers check their limits
// first.
SignedAmount splitValue(double value);

enum class Pad { Underscore = 0, None = 1, Zero = 2 };

// The text of a non-negative amount with '.' and exactly two decimals, no sign; Underscore and
// Zero pad the whole part to 9 characters. A negative value is shown as its magnitude.
std::string amountText(double value, Pad mode);
void appendAmountText(std::string& out, double value, Pad mode);

}  // namespace store
