#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/cp1252.h"

namespace addresses {

// A cp1252 text field of the address file: a text that fills all N bytes has no terminator,
// a shorter one ends with a zero byte and is zero-filled behind.
template <std::size_t N> class AddressText {
public:
    static constexpr std::size_t kWidth = N;

    AddressText() = default;

    // nullopt when the text has no cp1252 form, is longer than N bytes or holds a zero.
    static std::optional<AddressText> from(std::string_view utf8)
    {
        const auto cp1252 = store::utf8ToCp1252(utf8);
        if (!cp1252 || cp1252->size() > N || cp1252->find('\0') != std::string::npos)
            return std::nullopt;
        return fromBytes(*cp1252);
    }

    // What a form field gives: its first N cp1252 bytes. Characters cp1252 cannot hold never get
    // into an edit, so none are lost here; should one come, it is left out rather than altered.
    // A byte cp1252 leaves undefined (kept from a foreign file) shows as U+FFFD: each U+FFFD takes
    // back the next such byte of `shown`, the field as it was put into the form, so a save keeps them.
    static AddressText fitted(std::string_view utf8, std::string_view shown = {})
    {
        std::string undefined;
        for (const char byte : shown)
            if (store::cp1252CodePoint(byte) == store::kReplacementCharacter)
                undefined += byte;
        std::size_t nextUndefined = 0;
        std::string bytes;
        std::size_t i = 0;
        while (i < utf8.size() && bytes.size() < N) {
            std::size_t len = 1;
            const auto lead = static_cast<unsigned char>(utf8[i]);
            if (lead >= 0xF0)
                len = 4;
            else if (lead >= 0xE0)
                len = 3;
            else if (lead >= 0xC0)
                len = 2;
            len = std::min(len, utf8.size() - i);
            if (const auto byte = store::utf8ToCp1252(utf8.substr(i, len)); byte && *byte != std::string(1, '\0'))
                bytes += *byte;
            else if (utf8.substr(i, len) == kReplacementUtf8 && nextUndefined < undefined.size())
                bytes += undefined[nextUndefined++];
            i += len;
        }
        return fromBytes(bytes);
    }

    // Bytes as the file holds them: the text runs to the first zero or the end of the field.
    static AddressText fromField(std::span<const char, N> field)
    {
        AddressText text;
        std::copy(field.begin(), std::ranges::find(field, '\0'), text.m_bytes.begin());
        return text;
    }

    static AddressText fromBytes(std::string_view cp1252)
    {
        AddressText text;
        const std::size_t n = std::min(N, cp1252.size());
        std::copy_n(cp1252.begin(), n, text.m_bytes.begin());
        return text;
    }

    std::string_view bytes() const { return {m_bytes.data(), size()}; }   // cp1252
    std::string text() const { return store::cp1252ToUtf8(bytes()); }   // UTF-8
    std::size_t size() const { return static_cast<std::size_t>(std::ranges::find(m_bytes, '\0') - m_bytes.begin()); }
    bool empty() const { return m_bytes[0] == '\0'; }

    void writeTo(std::span<char, N> field) const { std::ranges::copy(m_bytes, field.begin()); }

    bool operator==(const AddressText&) const = default;

private:
    static constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
    std::array<char, N> m_bytes{};   // zero-filled behind the text
};

// One address of the address book: 475 bytes, stored plain.
struct AddressRecord {
    static constexpr std::size_t kSize = 475;

    AddressText<15> salutation;
    AddressText<25> addition1;
    AddressText<25> name;          // name or firm
    AddressText<25> addition2;
    AddressText<25> street;        // street and number
    AddressText<5> postcode;
    AddressText<25> town;
    AddressText<20> telephone;
    AddressText<20> fax;
    AddressText<20> videotex;      // "BTX"
    AddressText<200> remark;       // may hold CR LF line breaks
    AddressText<25> bankName;
    AddressText<15> bankCode;
    AddressText<15> accountNumber;
    AddressText<15> country;

    bool operator==(const AddressRecord&) const = default;
};

namespace address_layout {
inline constexpr std::size_t kSalutation = 0, kAddition1 = 15, kName = 40, kAddition2 = 65, kStreet = 90,
                             kPostcode = 115, kTown = 120, kTelephone = 145, kFax = 165, kVideotex = 185,
                             kRemark = 205, kBankName = 405, kBankCode = 430, kAccountNumber = 445, kCountry = 460;
static_assert(kCountry + 15 == AddressRecord::kSize);
}  // namespace address_layout

using AddressBytes = std::array<char, AddressRecord::kSize>;

AddressBytes encode(const AddressRecord& record);
// Every 475 bytes are an address: a field's text ends at its first zero or at its end.
AddressRecord decodeAddressRecord(std::span<const char, AddressRecord::kSize> bytes);

// The salutations the address form offers, in their order.
inline constexpr std::array<std::string_view, 6> kSalutations{"Herrn", "Frau", "Herrn/Frau", "Fräulein", "Firma",
                                                              "Fa."};

}  // namespace addresses
