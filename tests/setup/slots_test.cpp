/*
 * Checks the fixed-width text slots embedded in the setup program and the settings derived from
 * them. A slot is a length byte, a four-byte head that ends in the slot's id, and the value filled
 * up to the layout's width. makeSlot builds these bytes, slotValue reads them back and fillSlot
 * replaces them inside a larger buffer. configFrom turns values fetched by id into a Config, while
 * the parsing and comparison helpers are called directly. The table-driven tests name the running
 * case through SCOPED_TRACE.
 */
#include "setup/slots.h"

#include <gtest/gtest.h>

#include "setup/installer.h"

namespace {

TEST(SetupSlots, ValueDropsHeadAndBlanksAndTurnsBackslashNIntoCrLf)
{
    struct Case {
        const char* name;
        char id;
        std::string_view value;
        std::string expected;
    };
    // Trailing blanks cannot be told from filling, so "  Titel  " comes back as "  Titel"; slot 7
    // loses its leading blanks as well. Only a backslash followed by n turns into CR LF, so the
    // one in C:\X survives, and the blank before the pair stays.
    const Case cases[] = {
        {"trailing blanks go", '3', "  Titel  ", "  Titel"},
        {"trimmed slot loses leading blanks", '7', "  A(B)  ", "A(B)"},
        {"backslash n twice", 'A', "a \\nvon: &q \\nnach: &z", "a \r\nvon: &q \r\nnach: &z"},
        {"lone backslash stays", '4', "C:\\X", "C:\\X"},
        {"blank slot", 'B', "", ""},
        {"full width", '1', "12", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& layout = setup::slotLayout(c.id);
        const auto slot = setup::makeSlot(layout, c.value);
        ASSERT_EQ(slot.size(), 1 + 4 + layout.width);
        // The length byte counts what follows it, so it is one less than the slot's size. Slot 7,
        // 150 wide, gives 154, which a signed char would hold as a negative number; hence the
        // cast.
        EXPECT_EQ(static_cast<unsigned char>(slot[0]), 4 + layout.width);
        EXPECT_EQ(setup::slotValue(slot, layout), c.expected);
    }
}

TEST(SetupSlots, OwnSlotsCarryTheValuesOfThisBuild)
{
    // The literals below repeat what this build's slots hold, so a new title, version or directory
    // there must be entered here too. The placeholders &n, &q and &z are still unreplaced at this
    // stage.
    const auto config = setup::ownConfig();
    EXPECT_EQ(config.disketteCount, 1);
    EXPECT_TRUE(config.flat);
    EXPECT_EQ(config.title, "MERIDANT V2.0-Setup ...");
    EXPECT_EQ(config.closingText, "Die Installation von MERIDANT V2.0 ist beendet.");
    EXPECT_EQ(config.directoryPrompt, "Bitte geben Sie das Installations-Directory ein.");
    EXPECT_EQ(config.groupName, "MERIDANT");
    EXPECT_EQ(config.groupFileName, "MERIDANT");
    EXPECT_EQ(config.programItems, "MERIDANT(MERIDANT)");
    EXPECT_EQ(config.proposedDirectory, "MERIDANT");
    EXPECT_EQ(config.diskettePrompt, "Bitte legen Sie die Diskette Nummer &n ein ...");
    EXPECT_EQ(config.copyText, "Setup kopiert \r\nvon: &q \r\nnach: &z");
    EXPECT_EQ(config.disketteLabel, "");
    EXPECT_EQ(config.followUpProgram, "");
    EXPECT_EQ(config.preRunProgram, "");
    for (const auto& layout : setup::kSlots) {
        SCOPED_TRACE(layout.id);
        const auto slot = setup::ownSlot(layout.id);
        // The size has to be right before bytes 1 and 4 are read. Byte 4 is the last one of the
        // head.
        ASSERT_EQ(slot.size(), setup::slotSize(layout));
        EXPECT_EQ(slot[4], layout.id);
        EXPECT_EQ(static_cast<unsigned char>(slot[1]), 0xE1);
    }
}

TEST(SetupSlots, DerivedValues)
{
    struct Case {
        const char* name;
        std::string count;
        std::string group;
        std::string followUp;
        int expectedCount;
        std::string expectedGroup;
        std::string expectedFile;
        std::string expectedProgram;
        std::string expectedParameters;
    };
    // The group's file name drops blanks and punctuation and is cut at eight characters: "Konten &
    // Co." gives KontenCo. The group name itself gains a blank only at a length of 17; 16 and 18
    // stay as they are. The follow-up text splits at its first blank into an upper-cased program
    // and parameters that keep their case.
    const Case cases[] = {
        {"plain", "01", "MERIDANT", "", 1, "MERIDANT", "MERIDANT", "", ""},
        {"zero diskettes is one", "00", "Konten & Co.", "", 1, "Konten & Co.", "KontenCo", "", ""},
        {"no number is one", "x2", "A-B", "prog", 1, "A-B", "AB", "PROG", ""},
        {"three", "03", "G", "install.exe -q /x", 3, "G", "G", "INSTALL.EXE", "-q /x"},
        {"16 characters", "2", "ABCDEFGHIJKLMNOP", "", 2, "ABCDEFGHIJKLMNOP", "ABCDEFGH", "", ""},
        {"17 characters get a blank", "1", "ABCDEFGHIJKLMNOPQ", "", 1, "ABCDEFGHIJKLMNOPQ ", "ABCDEFGH", "", ""},
        {"18 characters", "1", "ABCDEFGHIJKLMNOPQR", "", 1, "ABCDEFGHIJKLMNOPQR", "ABCDEFGH", "", ""},
        {"17 with blanks: file name from the 17", "1", "Meine Konten 2026", "", 1, "Meine Konten 2026 ",
         "MeineKon", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // configFrom fetches each value by slot id, so no slot bytes are needed here. Ids other
        // than 1, 6 and C get an empty string, with which flat is expected to be false.
        const auto config = setup::configFrom([&](char id) -> std::string {
            switch (id) {
            case '1': return c.count;
            case '6': return c.group;
            case 'C': return c.followUp;
            }
            return {};
        });
        EXPECT_EQ(config.disketteCount, c.expectedCount);
        EXPECT_EQ(config.groupName, c.expectedGroup);
        EXPECT_EQ(config.groupFileName, c.expectedFile);
        EXPECT_EQ(config.followUpProgram, c.expectedProgram);
        EXPECT_EQ(config.followUpParameters, c.expectedParameters);
        EXPECT_FALSE(config.flat);
    }
}

TEST(SetupSlots, ProgramItems)
{
    struct Item {
        std::string name, description;
        bool operator==(const Item&) const = default;
    };
    struct Case {
        const char* name;
        std::string slot;
        std::vector<Item> expected;
    };
    // Names come out in upper case and gain .EXE when they have no dot, while titles keep their
    // case. A missing, empty or unclosed title falls back to the name before its dot, as
    // calc.com() gives CALC.
    const Case cases[] = {
        {"the build's item", "MERIDANT(MERIDANT)", {{"MERIDANT.EXE", "MERIDANT"}}},
        {"two, with extension and without title", "zarvello(Kontoauszüge);hilfe.hlp",
         {{"ZARVELLO.EXE", "Kontoauszüge"}, {"HILFE.HLP", "HILFE"}}},
        {"empty title is the name up to its dot", "calc.com()", {{"CALC.COM", "CALC"}}},
        {"trailing semicolon", "A(Eins);B(Zwei);", {{"A.EXE", "Eins"}, {"B.EXE", "Zwei"}}},
        {"title without closing parenthesis", "A(Eins", {{"A.EXE", "A"}}},
        {"untitled item before a titled one", "a;b(Zwei)", {{"A.EXE", "A"}, {"B.EXE", "Zwei"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> got;
        for (const auto& item : setup::parseProgramItems(c.slot)) {
            got.push_back({item.name, item.description});
            EXPECT_FALSE(item.found);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(SetupSlots, DisketteLabelsProgressAndProgramNames)
{
    // The number replaces &n first, then a dot goes in after the eighth character if the result is
    // longer: SETUPDISK2 becomes SETUPDIS.K2, while DISK2 needs none.
    EXPECT_EQ(setup::expectedLabel("SETUPDISK&n", 2), "SETUPDIS.K2");
    EXPECT_EQ(setup::expectedLabel("DISK&n", 2), "DISK2");
    EXPECT_EQ(setup::expectedLabel("DISKETTE&n", 12), "DISKETTE.12");

    struct Percent {
        std::uint64_t copied, perPercent;
        int expected;
    };
    // The division rounds down, 505 / 10 giving 50, and the result is capped, so 5000 / 10 gives
    // 100 and not 500. The last case needs 64-bit arithmetic: 2^40 bytes at 10995116278 per
    // percent are just short of 100.
    for (const auto& p : {Percent{0, 10, 0}, Percent{505, 10, 50}, Percent{1000, 10, 100}, Percent{5000, 10, 100},
                          Percent{std::uint64_t(1) << 40, (std::uint64_t(1) << 40) / 100 + 1, 99}}) {
        SCOPED_TRACE(p.copied);
        EXPECT_EQ(setup::progressPercent(p.copied, p.perPercent), p.expected);
    }

    struct Name {
        const char* item;
        const char* file;
        bool same;
    };
    // Case does not matter, and a file without an extension matches an .EXE item but not
    // HILFE.HLP. An item without an extension matches the bare name.
    for (const auto& n : {Name{"ZARVELLO.EXE", "zarvello", true}, Name{"ZARVELLO.EXE", "ZARVELLO.EXE", true},
                          Name{"ZARVELLO.EXE", "zarvello.exe", true}, Name{"HILFE.HLP", "hilfe", false},
                          Name{"ZARVELLO.EXE", "zarvello.sh", false}, Name{"ZARVELLO.EXE", "zarvello2", false},
                          Name{"PROG", "prog", true}}) {
        SCOPED_TRACE(std::string(n.item) + " " + n.file);
        EXPECT_EQ(setup::sameProgram(n.item, n.file), n.same);
    }
}

}  // namespace

namespace {

TEST(SetupSlots, GeneratorFillsEachSlotInPlace)
{
    // Slot 3 takes bytes 10 to 64 (5 + 50) and slot 7 bytes 100 to 254 (5 + 150); the x bytes
    // around them show whether a write strays.
    std::vector<char> program(300, 'x');
    const auto title = setup::makeSlot(setup::slotLayout('3'), "MERIDANT");
    const auto items = setup::makeSlot(setup::slotLayout('7'), "MERIDANT(MERIDANT)");
    std::ranges::copy(title, program.begin() + 10);
    std::ranges::copy(items, program.begin() + 100);
    const auto before = program;

    EXPECT_EQ(setup::fillSlot(program, '3', "ZARVELLO – Einrichtung"), std::nullopt);
    EXPECT_EQ(setup::fillSlot(program, '7', "zarvello(ZARVELLO)"), std::nullopt);
    // The text goes in as UTF-8 and is stored as cp1252, so the dash shrinks from three bytes to
    // the single byte 0x96.
    EXPECT_EQ(setup::slotValue(std::span<const char>(program).subspan(10), setup::slotLayout('3')), "ZARVELLO \x96 Einrichtung");
    EXPECT_EQ(setup::slotValue(std::span<const char>(program).subspan(100), setup::slotLayout('7')), "zarvello(ZARVELLO)");
    EXPECT_TRUE(std::equal(program.begin(), program.begin() + 10, before.begin()));
    EXPECT_TRUE(std::equal(program.begin() + 100 + 155, program.end(), before.begin() + 100 + 155));

    const auto unchanged = program;
    EXPECT_EQ(setup::fillSlot(program, '3', std::string(51, 'T')), "slot 3: the value is longer than 50 bytes");
    EXPECT_EQ(setup::fillSlot(program, '3', "Haken ✓"), "slot 3: the value holds characters outside cp1252");
    EXPECT_EQ(setup::fillSlot(program, '4', "Ende"), "slot 4 is not in the file");
    EXPECT_EQ(setup::fillSlot(program, 'Z', "?"), "there is no slot Z");
    // The second copy of slot 3 fills bytes 205 to 259, behind the 200 bytes compared below. That
    // comparison covers the five refused calls together: they must leave those bytes as they were.
    std::ranges::copy(title, program.begin() + 260 - title.size());
    EXPECT_EQ(setup::fillSlot(program, '3', "X"), "slot 3 occurs more than once");
    EXPECT_TRUE(std::equal(program.begin(), program.begin() + 200, unchanged.begin()));
}

}  // namespace
