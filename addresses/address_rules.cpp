#include "addresses/address_rules.h"

#include <algorithm>

#include "resources/dialogs/adress.h"

namespace addresses {

namespace a = resources::adress;

namespace {

bool digitsOnly(const std::string& text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N> AddressText<N> fitted(const std::string& text)
{
    return AddressText<N>::fitted(text);
}

}  // namespace

std::variant<AddressRecord, FieldError> validateAddress(const AddressInput& in)
{
    const struct {
        const std::string& text;
        platform::ControlId control;
    } required[] = {{in.salutation, a::kSalutation}, {in.name, a::kName}, {in.street, a::kStreet},
                    {in.postcode, a::kPostcode}, {in.town, a::kTown}};
    for (const auto& field : required) {
        if (field.text.empty())
            return FieldError{field.control, kFieldRequired};
        if (field.control == a::kPostcode && !digitsOnly(field.text))
            return FieldError{field.control, kFieldNotNumeric};
    }
    AddressRecord r;
    r.salutation = fitted<15>(in.salutation);
    r.addition1 = fitted<25>(in.addition1);
    r.name = fitted<25>(in.name);
    r.addition2 = fitted<25>(in.addition2);
    r.street = fitted<25>(in.street);
    r.postcode = fitted<5>(in.postcode);
    r.town = fitted<25>(in.town);
    r.country = fitted<15>(in.country);
    r.telephone = fitted<20>(in.telephone);
    r.fax = fitted<20>(in.fax);
    r.videotex = fitted<20>(in.videotex);
    r.remark = fitted<200>(in.remark);
    r.bankName = fitted<25>(in.bankName);
    r.bankCode = fitted<15>(in.bankCode);
    r.accountNumber = fitted<15>(in.accountNumber);
    return r;
}

AddressInput inputOf(const AddressRecord& r)
{
    return {r.salutation.text(), r.addition1.text(), r.name.text(),      r.addition2.text(), r.street.text(),
            r.postcode.text(),   r.town.text(),      r.country.text(),   r.telephone.text(), r.fax.text(),
            r.videotex.text(),   r.remark.text(),    r.bankName.text(),  r.bankCode.text(),  r.accountNumber.text()};
}

}  // namespace addresses
