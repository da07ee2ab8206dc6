#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixed_text.h"

#include "accounts/account_file.h"
#include "accounts/account_record.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/recording_print_device.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace print_test {

using platform::headless::DrawOp;
using platform::headless::RecordedDocument;
using platform::headless::RecordingSurface;

using test_support::text;

// Account i of a test file: every field filled and told apart by i.
inline accounts::AccountRecord numberedAccount(int i)
{
    const std::string n = std::to_string(i);
    accounts::AccountRecord r;
    r.bankName = text<41>("Sparkasse " + n);
    r.bankTown = text<41>("Köln");
    r.bankStreet = text<41>("Ring " + n);
    r.telephone = text<21>("0221-" + n);
    r.fax = text<21>("0221-9" + n);
    r.blz = text<16>("370501" + n);
    r.holderName = text<41>("Erika Müller");
    r.holderTown = text<41>("Bonn");
    r.holderStreet = text<41>("Weg " + n);
    r.accountNumber = text<16>("K" + n + "_7");
    r.day = 3;
    r.month = 4;
    r.year = 105;
    r.balance = {static_cast<std::uint32_t>(1000 + i), 5, i % 2 == 0 ? '+' : '-'};
    r.description = text<31>("Konto " + n);
    return r;
}

inline void writeWinIni(const std::filesystem::path& dir, std::string_view content)
{
    std::ofstream(dir / "WIN.INI") << content;
}

inline constexpr std::string_view kPdfWinIni = "[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n";

// A program directory with a printer, accounts on demand and a context over the headless host.
class PrintTest : public ::testing::Test {
protected:
    PrintTest() : ctx(host, dir.path())
    {
        writeWinIni(dir.path(), kPdfWinIni);
        host.setScreenWidth(640);   // 2400 printer dots: scale 3
    }

    void addAccounts(int count)
    {
        accounts::AccountFile file(dir.path());
        for (int i = 1; i <= count; ++i)
            ASSERT_EQ(file.append(numberedAccount(i)), store::Err::Ok);
    }

    // The only document printed so far.
    const RecordedDocument& document() const
    {
        EXPECT_EQ(host.printers().size(), 1u);
        EXPECT_EQ(host.printers().front().documents.size(), 1u);
        return host.printers().front().documents.front();
    }

    test_support::TempDir dir;
    platform::headless::HeadlessHost host;
    session::Context ctx;
};

// How often a text was printed on a page.
inline int countText(const RecordingSurface& page, std::string_view text)
{
    int n = 0;
    for (const DrawOp* op : page.texts())
        n += op->text == text ? 1 : 0;
    return n;
}

}  // namespace print_test
