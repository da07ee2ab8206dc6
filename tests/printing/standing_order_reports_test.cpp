/*
 * Runs the print job for the function numbers 816 and 813 and compares the recorded texts with
 * literal expectations. The single print takes its order from ctx.currentStandingOrder, while the
 * list print needs a file that the test fills beforehand in its temporary directory. The function
 * number in the context selects the report, so it has to be set before runPrintJob, and the
 * recorded document is looked at after the call.
 */
#include "printing/standing_order_reports.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "print_fixture.h"
#include "printing/print_job.h"
#include "standingorders/standing_order_file.h"

namespace {

using namespace print_test;
using State = RecordedDocument::State;

class StandingOrderReport : public PrintTest {};

TEST_F(StandingOrderReport, PrintsTheCurrentStandingOrderWithItsTextInTwoLines)
{
    struct Case {
        const char* name;
        char sign;
        std::string text;
        std::vector<std::string> textLines;
    };
    const std::string fifty(50, 'a');
    // The second text has 50 + 1 + 2 + 1 + 43 = 97 characters, one below the 98 of its field. CR
    // and LF each turn into a blank, hence the two blanks in the expected second line.
    const Case cases[] = {
        {"credit, short text", '+', "Miete", {"Miete"}},
        {"debit, text past 50 characters, line break as a blank", '-', fifty + "b\r\nc" + std::string(43, 'd'),
         {fifty, "b  c" + std::string(43, 'd')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.currentStandingOrder = {text<3>("MI"), text<6>("Giro"), text<98>(c.text), text<3>("3"), text<10>("850"),
                                    text<3>("05"), c.sign};
        ctx.currentFunction = 816;
        printing::runPrintJob(ctx, nullptr);
        // Each pass prints one more document, so the newest is the one that belongs to this case.
        const RecordedDocument& doc = host.printers().back().documents.back();
        EXPECT_EQ(doc.state, State::Ended);
        EXPECT_EQ(doc.name, "Daueraufträge d");
        ASSERT_EQ(doc.pages.size(), 1u);
        std::vector<std::string> texts;
        for (const DrawOp* op : doc.pages[0].texts())
            texts.push_back(op->text);
        // The comparison covers the order as well: each label is followed by its value, and the
        // booking text comes last in one or two lines.
        std::vector<std::string> expected{"Buchungskennzeichen", "Kennzeichen", "MI", "Buchungstag", "3",
                                          "Auszugart", "Giro", "Umsatz", std::string("850.05") + (c.sign == '+' ? " H" : " S"),
                                          "Buchungstext"};
        expected.insert(expected.end(), c.textLines.begin(), c.textLines.end());
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(StandingOrderReport, ListPrintsEveryEntryInFileOrderWithItsHeadingOnEveryPage)
{
    standingorders::StandingOrderFile file(dir.path());
    // Odd entries are credits and even ones debits, so the first row checked below ends in H.
    for (int i = 1; i <= 40; ++i)
        ASSERT_EQ(file.append({text<3>(std::to_string(i)), text<6>("Giro"), text<98>("Miete " + std::to_string(i)),
                               text<3>("3"), text<10>("850"), text<3>("05"), i % 2 ? '+' : '-'}),
                  store::Err::Ok);
    ctx.currentFunction = 813;
    printing::runPrintJob(ctx, nullptr);
    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.state, State::Ended);
    ASSERT_GT(doc.pages.size(), 1u);
    std::vector<std::string> marks;
    for (const auto& page : doc.pages) {
        std::vector<std::string> texts;
        for (const DrawOp* op : page.texts())
            if (op->text != " ")   // the blanks that carry the left rules
                texts.push_back(op->text);
        // The slice of six headings below needs at least that many texts.
        ASSERT_GE(texts.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
                  (std::vector<std::string>{"Daueraufträge ", "Kz.", "Tag", "AuszArt", "Umsatz", "Text"}));
        // Behind the six headings an entry takes five texts, its mark first, so the marks sit at
        // 6, 11, 16 and so on.
        for (std::size_t i = 6; i + 5 <= texts.size(); i += 5)
            marks.push_back(texts[i]);
        if (&page == &doc.pages.front()) {
            EXPECT_EQ(std::vector<std::string>(texts.begin() + 6, texts.begin() + 11),
                      (std::vector<std::string>{"1", "3", "Giro", "      850.05 H", "Miete 1"}));
        }
    }
    // Also guards front() and back(), which need a filled vector.
    ASSERT_EQ(marks.size(), 40u);
    EXPECT_EQ(marks.front(), "1");
    EXPECT_EQ(marks.back(), "40");
}

}  // namespace
