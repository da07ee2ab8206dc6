/*
 * Builds address records for the tests from UTF-8 text.
 */
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "addresses/address_record.h"

namespace address_test {

// Text that the field cannot take fails the test by name and leaves the field empty, so the record
// is still built.
template <std::size_t N> addresses::AddressText<N> at(std::string_view utf8)
{
    const auto text = addresses::AddressText<N>::from(utf8);
    EXPECT_TRUE(text.has_value()) << utf8;
    return text.value_or(addresses::AddressText<N>{});
}

// An address with the fields a form needs; the rest empty.
inline addresses::AddressRecord address(std::string_view name, std::string_view postcode = "50667",
                                        std::string_view town = "Köln", std::string_view street = "Ring 1")
{
    // The widths must match the record's fields, such as 5 for the postcode.
    addresses::AddressRecord r;
    r.salutation = at<15>("Herrn");
    r.name = at<25>(name);
    r.street = at<25>(street);
    r.postcode = at<5>(postcode);
    r.town = at<25>(town);
    return r;
}

}  // namespace address_test
