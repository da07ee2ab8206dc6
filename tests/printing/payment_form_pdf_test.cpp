#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/payment_form.h"
#include "pdf_fixture.h"
#include "platform/headless/headless_dialog.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/uebfor.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;
using namespace pdf_test;
namespace u = resources::uebfor;

// Every field as full as it can be typed, in the widest capitals, shifted as far as the lists
// go, in a large font on wide margins: the form's texts are cut at the paper's edge, never
// printed beyond it, and the short fields all arrive.
TEST_F(PdfOutput, PaymentFormsStayOnThePaper)
{
    platform::headless::HeadlessDialog form(resources::uebforDialog(),
                                            [](platform::Dialog&, const platform::DialogEvent&) {});
    form.start();
    for (const int id : {u::kPayeeName, u::kPayeeBank, u::kPurpose, u::kPurpose2, u::kPayerName, u::kPayerBank})
        form.setText(id, std::string(40, 'W'));
    form.setText(u::kPayeeAccount, "KONTO7654321098");
    form.setText(u::kPayeeBlz, "BLZ370501980000");
    form.setText(u::kAmount, "999999999,99");
    form.setText(u::kPayerAccount, "ZAHLER87654321X");
    ctx.settings.leftMargin = ctx.settings.topMargin = 25;
    ctx.settings.transferFormShiftX = ctx.settings.codFormShiftX = "4.9";
    ctx.settings.transferFormShiftY = ctx.settings.codFormShiftY = "4.9";
    // In the layout's own font every short field arrives whole; in a huge one the texts are cut.
    for (const int fontSize : {0, 30}) {
        if (fontSize > 0)
            ctx.settings.printFonts[0].height = ctx.settings.printFonts[0].width = static_cast<std::int16_t>(fontSize);
        for (const std::int16_t job : {payments::kTransferForm, payments::kCodForm}) {
            SCOPED_TRACE(std::to_string(job) + ", font " + std::to_string(fontSize));
            fs::remove_all(outputFolder());
            ctx.currentFunction = job;
            printing::runPrintJob(ctx, &form);
            const auto files = filesIn(outputFolder());
            ASSERT_EQ(files.size(), 1u);
            const std::vector<std::string> off = wordsOffThePage(files[0]);
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            if (fontSize > 0)
                continue;
            const std::string text = commandOutput("pdftotext '" + files[0].string() + "' -");
            for (const char* word : {"KONTO7654321098", "999999999,99"})
                EXPECT_TRUE(hasWord(text, word)) << word;
            // The bank code starts 15.4 cm right of the margin: its end is cut at the edge.
            EXPECT_NE(text.find("BLZ3705"), std::string::npos);
            EXPECT_EQ(hasWord(text, "ZAHLER87654321X"), job == payments::kTransferForm) << text;
        }
    }
}

}  // namespace
