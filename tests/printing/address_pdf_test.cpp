/*
 * Prints addresses whose fields are full to the last character through the address jobs, under
 * layouts chosen to overflow the paper, and reads the finished PDFs back. The fixture stores forty
 * such addresses, setLayout turns a table row into print settings, and printed runs one job and
 * returns the text of its PDF after checking the position of the words. The tests fill headless
 * dialogs by hand, pass them as the caller of a job and look for the start of each expected name
 * in the text.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "platform/headless/headless_dialog.h"
#include "pdf_fixture.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/adrueb.h"
#include "resources/dialogs/druadar.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;
using namespace pdf_test;
using addresses::AddressRecord;


// Gives N copies of the letter with the head written over the front, so the length stays N:
// full<25>('M', "N7-") is "N7-" and 22 times M. The head must not be longer than N.
template <std::size_t N> addresses::AddressText<N> full(char letter, const std::string& head = "")
{
    std::string text(N, letter);
    text.replace(0, head.size(), head);
    return addresses::AddressText<N>::from(text).value();
}

// Every field full of wide capitals; the name starts with the address's number, which a column
// too narrow for the whole name still shows.
AddressRecord hostileAddress(int i)
{
    const std::string n = std::to_string(i);
    AddressRecord r;
    r.salutation = addresses::AddressText<15>::from("Herrn/Frau").value();
    r.addition1 = full<25>('W');
    r.name = full<25>('M', "N" + n + "-");
    r.addition2 = full<25>('W');
    r.street = full<25>('W');
    // Each number field has a digit of its own, 9, 6, 8 or 7, so a number found in the PDF can be
    // told to its field.
    r.postcode = full<5>('9');
    r.town = full<25>('W');
    r.telephone = full<20>('6');
    r.fax = full<20>('W');
    r.videotex = full<20>('W');
    // One unbroken run of 200 letters, with no blank at which a line could end.
    r.remark = full<200>('W');
    r.bankName = full<25>('W');
    r.bankCode = full<15>('8');
    r.accountNumber = full<15>('7');
    r.country = full<15>('W');
    return r;
}

}  // namespace

namespace {

// One set of print settings for setLayout, which narrows the values to 16 bits.
struct Layout {
    const char* name;
    int lines;
    int headingSize;
    int margin;
    int labelCount;
    // The step from one label to the next in millimetres; 40 stands for four centimetres.
    int labelLength;
    int normalSize = 10;   // the normal and the label font
};

class AddressPdf : public PdfOutput {
protected:
    static constexpr int kAddresses = 40;

    AddressPdf()
    {
        addresses::AddressFile file(dir.path());
        // Appended in ascending order, so the numbers the tests put into their list lines match
        // the order in the file. EXPECT is used because a fatal assertion returns, which a
        // constructor does not allow.
        for (int i = 1; i <= kAddresses; ++i)
            EXPECT_EQ(file.append(hostileAddress(i)), store::Err::Ok);
        ctx.settings.showConfirmations = 0;
    }

    void setLayout(const Layout& layout)
    {
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        // Width equal to height makes the heading letters as wide as they are high, which strains
        // the line width most.
        for (const int role : {1, 2}) {
            ctx.settings.printFonts[role].height = static_cast<std::int16_t>(layout.headingSize);
            ctx.settings.printFonts[role].width = static_cast<std::int16_t>(layout.headingSize);
        }
        for (const int role : {0, 4}) {
            ctx.settings.printFonts[role].height = static_cast<std::int16_t>(layout.normalSize);
            // Integer arithmetic: a height of 10 gives a width of 7, and 30 gives 21.
            ctx.settings.printFonts[role].width = static_cast<std::int16_t>(layout.normalSize * 7 / 10);
        }
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        ctx.settings.labelCount = static_cast<std::int16_t>(layout.labelCount);
        ctx.settings.labelLength = static_cast<std::int16_t>(layout.labelLength);
    }

    // The one PDF a job printed, as text; every word checked to lie on its page.
    std::string printed(std::int16_t job, platform::Dialog* caller)
    {
        // Empties the folder first, so that the one file counted below can only come from this
        // job.
        fs::remove_all(outputFolder());
        ctx.currentFunction = job;
        printing::runPrintJob(ctx, caller);
        const auto files = filesIn(outputFolder());
        EXPECT_EQ(files.size(), 1u);
        // EXPECT_EQ does not stop the function, so without this return files[0] could reach into
        // an empty list.
        if (files.size() != 1)
            return {};
        const std::vector<std::string> off = wordsOffThePage(files[0]);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
        // The closing dash makes pdftotext write to standard output instead of a file.
        return commandOutput("pdftotext '" + files[0].string() + "' -");
    }
};

// The beginning of the name that every print keeps.
std::string nameOf(int i)
{
    // The dash ends the number; without it "N1" would also be found in "N10-".
    return "N" + std::to_string(i) + "-";
}

TEST_F(AddressPdf, AddressPrintsStayOnThePaperWithNothingMissing)
{
    namespace d = resources::druadar;
    namespace o = resources::adrueb;
    // The handlers do nothing: the dialogs only hold the titles, lines and marks that a job takes
    // from its caller.
    platform::headless::HeadlessDialog selection(resources::druadarDialog(), [](auto&, const auto&) {});
    platform::headless::HeadlessDialog overview(resources::adruebDialog(), [](auto&, const auto&) {});
    overview.setText(o::kFirstTitle, "Name/ Fa.");
    overview.setText(o::kSecondTitle, "Plz/ Ort");
    overview.setText(o::kThirdTitle, "Straße/ Nr.");
    for (int i = 1; i <= kAddresses; ++i) {
        const AddressRecord r = hostileAddress(i);
        const int line = selection.listAdd(d::kAddresses, addresses::selectionLine(r, static_cast<std::size_t>(i)));
        // Marks the line that listAdd returned instead of assuming it equals i - 1. The overview
        // gets no marks, yet its list job must print all forty.
        selection.listSetMarked(d::kAddresses, line, true);
        overview.listAdd(o::kAddresses, addresses::overviewLine(r, static_cast<std::size_t>(i), addresses::SortKey::Name));
    }
    // 99 print lines are more than a page can hold in these fonts, so the page breaks have to
    // follow the paper and not the line count. The last row also enlarges the normal and label
    // fonts to 30.
    const Layout layouts[] = {{"99 Druckzeilen", 99, 12, 5, 5, 40},
                              {"Überschriften 30 x 30", 99, 30, 5, 5, 40},
                              {"Ränder 25/25, Etiketten 500 x 100", 99, 18, 25, 500, 100},
                              {"Ränder 100/100", 99, 18, 100, 5, 5},
                              {"alle Schriften 30 x 30", 99, 30, 25, 5, 40, 30}};
    for (const Layout& layout : layouts) {
        setLayout(layout);
        // The expected value is the number of names that must appear. The sheet job stands here
        // twice: called from the selection it prints the forty marked addresses, called from the
        // overview only the current one.
        struct Job { std::int16_t number; platform::Dialog* caller; int expected; };
        const Job jobs[] = {{addresses::kSheetJob, &selection, kAddresses}, {addresses::kListJob, &overview, kAddresses},
                            {addresses::kLabelsJob, &selection, kAddresses},
                            {addresses::kEnvelopesJob, &selection, kAddresses},
                            {addresses::kTableJob, &selection, kAddresses}, {addresses::kLabelJob, nullptr, 1},
                            {addresses::kEnvelopeJob, nullptr, 1}, {addresses::kSheetJob, &overview, 1}};
        for (const Job& job : jobs) {
            SCOPED_TRACE(std::string(layout.name) + ", job " + std::to_string(job.number));
            // The jobs that expect one name take it from here, so it is set again before each job.
            ctx.currentAddress = hostileAddress(1);
            ctx.addressNumber = 1;
            const std::string text = printed(job.number, job.caller);
            for (int i = 1; i <= job.expected; ++i)
                EXPECT_TRUE(hasWord(text, nameOf(i))) << i;
            // Numbers print whole, narrower where their room is narrow.
            const AddressRecord r = hostileAddress(1);
            if (job.number == addresses::kSheetJob) {
                // A number cut short or broken over two lines would no longer be found as one
                // word.
                for (const std::string& number : {r.bankCode.text(), r.accountNumber.text(), r.telephone.text(),
                                                  r.postcode.text()})
                    EXPECT_TRUE(hasWord(text, number)) << number;
            }
            if (job.number == addresses::kLabelJob || job.number == addresses::kEnvelopeJob) {
                EXPECT_TRUE(hasWord(text, r.postcode.text()));
            }
        }
    }
}

TEST_F(AddressPdf, AnEmptySelectionAndAnEmptyListStillMakeADocument)
{
    namespace o = resources::adrueb;
    platform::headless::HeadlessDialog selection(resources::druadarDialog(), [](auto&, const auto&) {});
    platform::headless::HeadlessDialog overview(resources::adruebDialog(), [](auto&, const auto&) {});
    overview.setText(o::kFirstTitle, "Name/ Fa.");
    setLayout({"Ränder 25/25", 99, 30, 25, 5, 40});
    for (const std::int16_t job : {addresses::kSheetJob, addresses::kLabelsJob, addresses::kEnvelopesJob,
                                   addresses::kTableJob}) {
        SCOPED_TRACE(job);
        // The helper itself checks that exactly one PDF came out; here it remains to show that a
        // stored but unmarked address is not printed.
        EXPECT_FALSE(hasWord(printed(job, &selection), nameOf(1)));
    }
    EXPECT_TRUE(hasWord(printed(addresses::kListJob, &overview), "Adressenübersicht"));
}

}  // namespace
