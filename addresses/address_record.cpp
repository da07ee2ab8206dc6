/*
 * Converts an address between its record and its 475 stored bytes, with one fixed slot for each
 * field. Both directions take a slot's start from address_layout and its width from the field's
 * type, so encode() and decodeAddressRecord() must pair the same offsets and fields.
 */
#include "addresses/address_record.h"

namespace addresses {

namespace {

namespace at = address_layout;
using Out = std::span<char, AddressRecord::kSize>;
using In = std::span<const char, AddressRecord::kSize>;

// N is deduced from the field: the name, 25 bytes at offset 40, fills bytes 40 to 64, and
// addition2 follows at 65. A slot that ran past the record's end would not compile.
template <std::size_t Offset, std::size_t N> void put(const AddressText<N>& text, Out out)
{
    text.writeTo(out.template subspan<Offset, N>());
}

// Bytes behind a field's first zero are dropped, so encoding the record again writes zeros there.
template <std::size_t Offset, std::size_t N> void get(AddressText<N>& text, In in)
{
    text = AddressText<N>::fromField(in.template subspan<Offset, N>());
}

}  // namespace

AddressBytes encode(const AddressRecord& r)
{
    AddressBytes bytes{};
    const Out out(bytes);
    put<at::kSalutation>(r.salutation, out);
    put<at::kAddition1>(r.addition1, out);
    put<at::kName>(r.name, out);
    put<at::kAddition2>(r.addition2, out);
    put<at::kStreet>(r.street, out);
    put<at::kPostcode>(r.postcode, out);
    put<at::kTown>(r.town, out);
    put<at::kTelephone>(r.telephone, out);
    put<at::kFax>(r.fax, out);
    put<at::kVideotex>(r.videotex, out);
    put<at::kRemark>(r.remark, out);
    put<at::kBankName>(r.bankName, out);
    put<at::kBankCode>(r.bankCode, out);
    put<at::kAccountNumber>(r.accountNumber, out);
    put<at::kCountry>(r.country, out);
    return bytes;
}

AddressRecord decodeAddressRecord(In in)
{
    AddressRecord r;
    get<at::kSalutation>(r.salutation, in);
    get<at::kAddition1>(r.addition1, in);
    get<at::kName>(r.name, in);
    get<at::kAddition2>(r.addition2, in);
    get<at::kStreet>(r.street, in);
    get<at::kPostcode>(r.postcode, in);
    get<at::kTown>(r.town, in);
    get<at::kTelephone>(r.telephone, in);
    get<at::kFax>(r.fax, in);
    get<at::kVideotex>(r.videotex, in);
    get<at::kRemark>(r.remark, in);
    get<at::kBankName>(r.bankName, in);
    get<at::kBankCode>(r.bankCode, in);
    get<at::kAccountNumber>(r.accountNumber, in);
    get<at::kCountry>(r.country, in);
    return r;
}

}  // namespace addresses
