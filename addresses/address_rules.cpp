/*
 * Checks what was typed into the address form and converts between that input and a record.
 * inputOf() supplies the texts to show, and validateAddress() turns the edited texts back into a
 * record, using the record first shown to recover bytes that have no character. fieldWithBar() is
 * a separate check that validateAddress() does not make.
 */
#include "addresses/address_rules.h"

#include <algorithm>

#include "resources/dialogs/adress.h"

namespace addresses {

namespace a = resources::adress;

namespace {

// True for an empty text as well, so the caller has to test for that first. A blank or a letter
// fails.
bool digitsOnly(const std::string& text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Passing the shown bytes lets a U+FFFD in the text turn back into the undefined byte it stood
// for. The widths in the calls below must match the fields, or they do not compile.
template <std::size_t N> AddressText<N> fitted(const std::string& text, const AddressText<N>& shown)
{
    return AddressText<N>::fitted(text, shown.bytes());
}

}  // namespace

std::optional<platform::ControlId> fieldWithBar(const AddressInput& in)
{
    // The salutation is not in the table, as it is chosen from entries and not typed. With a bar
    // in both name and town, the name is reported.
    const struct {
        const std::string& text;
        platform::ControlId control;
    } fields[] = {{in.addition1, a::kAddition1}, {in.name, a::kName},           {in.addition2, a::kAddition2},
                  {in.street, a::kStreet},       {in.postcode, a::kPostcode},   {in.town, a::kTown},
                  {in.country, a::kCountry},     {in.telephone, a::kTelephone}, {in.fax, a::kFax},
                  {in.videotex, a::kVideotex},   {in.remark, a::kRemark},       {in.bankName, a::kBankName},
                  {in.bankCode, a::kBankCode},   {in.accountNumber, a::kAccountNumber}};
    for (const auto& field : fields)
        if (field.text.find('|') != std::string::npos)
            return field.control;
    return std::nullopt;
}

std::variant<AddressRecord, FieldError> validateAddress(const AddressInput& in, const AddressRecord& shown)
{
    const struct {
        const std::string& text;
        platform::ControlId control;
    } required[] = {{in.salutation, a::kSalutation}, {in.name, a::kName}, {in.street, a::kStreet},
                    {in.postcode, a::kPostcode}, {in.town, a::kTown}};
    // The first failure ends the check: postcode "12a" with an empty town reports the postcode as
    // not numeric and says nothing of the town.
    for (const auto& field : required) {
        if (field.text.empty())
            return FieldError{field.control, kFieldRequired};
        if (field.control == a::kPostcode && !digitsOnly(field.text))
            return FieldError{field.control, kFieldNotNumeric};
    }
    AddressRecord r;
    r.salutation = fitted<15>(in.salutation, shown.salutation);
    r.addition1 = fitted<25>(in.addition1, shown.addition1);
    r.name = fitted<25>(in.name, shown.name);
    r.addition2 = fitted<25>(in.addition2, shown.addition2);
    r.street = fitted<25>(in.street, shown.street);
    // A longer postcode is cut, not refused: "123456" becomes "12345".
    r.postcode = fitted<5>(in.postcode, shown.postcode);
    r.town = fitted<25>(in.town, shown.town);
    r.country = fitted<15>(in.country, shown.country);
    r.telephone = fitted<20>(in.telephone, shown.telephone);
    r.fax = fitted<20>(in.fax, shown.fax);
    r.videotex = fitted<20>(in.videotex, shown.videotex);
    r.remark = fitted<200>(in.remark, shown.remark);
    r.bankName = fitted<25>(in.bankName, shown.bankName);
    r.bankCode = fitted<15>(in.bankCode, shown.bankCode);
    r.accountNumber = fitted<15>(in.accountNumber, shown.accountNumber);
    return r;
}

AddressInput inputOf(const AddressRecord& r)
{
    // Filled by position in the order of AddressInput, where country follows town, while in the
    // record it comes last. All members are strings, so a swapped pair would still compile.
    return {r.salutation.text(), r.addition1.text(), r.name.text(),      r.addition2.text(), r.street.text(),
            r.postcode.text(),   r.town.text(),      r.country.text(),   r.telephone.text(), r.fax.text(),
            r.videotex.text(),   r.remark.text(),    r.bankName.text(),  r.bankCode.text(),  r.accountNumber.text()};
}

}  // namespace addresses
