/*
 * Turns the bytes of a DTAUS customer diskette into a SEPA XML order in three stages, each handing
 * a plain value to the next. The reader checks every record and compares the sums with the
 * trailer, sepaOrder derives IBANs and texts in the SEPA character set, and sepaXml checks the
 * header data and writes the document with libxml2. Each stage stops at its first problem and
 * returns that instead of a result, with the payment number where one payment is to blame. For
 * direct debits, header.mandates runs parallel to order.payments, index by index.
 */
#include "payments/sepa.h"

#include <algorithm>
#include <array>
#include <memory>

#include <libxml/xmlwriter.h>

#include "payments/iban.h"
#include "payments/regular_file.h"
#include "store/cp1252.h"

namespace payments {

namespace {

bool isDigit(char c)
{
    // A plain range test is also defined for negative char values, which std::isdigit is not.
    return c >= '0' && c <= '9';
}

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

std::string trimmed(std::string_view text)
{
    // Cuts blanks only, no other white space. The test for npos is needed because substr would
    // throw on that position.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// --- Characters

constexpr std::string_view kSepaSpecials = "/-?:().,'+ ";

bool inSepaSet(char c)
{
    // The blank belongs to the set, so isSepaReference has to exclude it separately.
    return (c >= 'a' && c <= 'z') || isCapital(c) || isDigit(c) || (c != '\0' && kSepaSpecials.find(c) != std::string_view::npos);
}

// The code points of a UTF-8 text; a byte that starts no valid sequence gives U+FFFD.
std::vector<char32_t> codePoints(std::string_view utf8)
{
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence; 0 marks a byte that cannot start one,
        // such as a stray continuation byte.
        const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The length is tested first, so the loop below cannot read past the end of a truncated
        // sequence.
        bool valid = n > 0 && i + n <= utf8.size();
        for (std::size_t k = 1; valid && k < n; ++k)
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Only the one byte is skipped, so decoding resumes at the very next one: C3 followed by
        // "A" gives U+FFFD and then "A".
        if (!valid) {
            out.push_back(store::kReplacementCharacter);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte, then adds six bits per following byte. "Ä" is
        // C3 84: 3 << 6 | 4 = C4.
        char32_t value = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k)
            value = value << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(value);
        i += n;
    }
    return out;
}

bool isUpperLetter(char32_t c)
{
    // 0xD7 is the multiplication sign in the middle of the Latin-1 capitals. The four single
    // values are letters that cp1252 has beyond Latin-1.
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x152 || c == 0x160 ||
           c == 0x17D || c == 0x178;
}

bool isLowerLetter(char32_t c)
{
    // "ß" (0xDF) counts as a small letter; 0xF7 is the division sign.
    return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0x153 || c == 0x161 ||
           c == 0x17E;
}

struct Spelling {
    char32_t letter;
    std::string_view text;   // capital letters' spellings in capitals; the rest follows the letters around
};

// Letters outside the set written with the letters of the set.
constexpr auto kSpellings = std::to_array<Spelling>({
    {0xC4, "AE"}, {0xD6, "OE"}, {0xDC, "UE"}, {0xC6, "AE"}, {0x152, "OE"}, {0xDE, "TH"},
    {0xE4, "ae"}, {0xF6, "oe"}, {0xFC, "ue"}, {0xE6, "ae"}, {0x153, "oe"}, {0xFE, "th"}, {0xDF, "ss"},
    {0xC0, "A"},  {0xC1, "A"},  {0xC2, "A"},  {0xC3, "A"},  {0xC5, "A"},  {0xC7, "C"},  {0xC8, "E"},
    {0xC9, "E"},  {0xCA, "E"},  {0xCB, "E"},  {0xCC, "I"},  {0xCD, "I"},  {0xCE, "I"},  {0xCF, "I"},
    {0xD0, "D"},  {0xD1, "N"},  {0xD2, "O"},  {0xD3, "O"},  {0xD4, "O"},  {0xD5, "O"},  {0xD8, "O"},
    {0xD9, "U"},  {0xDA, "U"},  {0xDB, "U"},  {0xDD, "Y"},  {0x178, "Y"}, {0x160, "S"}, {0x17D, "Z"},
    {0xE0, "a"},  {0xE1, "a"},  {0xE2, "a"},  {0xE3, "a"},  {0xE5, "a"},  {0xE7, "c"},  {0xE8, "e"},
    {0xE9, "e"},  {0xEA, "e"},  {0xEB, "e"},  {0xEC, "i"},  {0xED, "i"},  {0xEE, "i"},  {0xEF, "i"},
    {0xF0, "d"},  {0xF1, "n"},  {0xF2, "o"},  {0xF3, "o"},  {0xF4, "o"},  {0xF5, "o"},  {0xF8, "o"},
    {0xF9, "u"},  {0xFA, "u"},  {0xFB, "u"},  {0xFD, "y"},  {0xFF, "y"},  {0x161, "s"}, {0x17E, "z"},
});

// Null means that the table has no spelling, and sepaText then writes a point. Otherwise the
// pointer refers into the constant table and stays valid.
const Spelling* spellingOf(char32_t c)
{
    const auto* found = std::find_if(kSpellings.begin(), kSpellings.end(), [c](const Spelling& s) { return s.letter == c; });
    return found == kSpellings.end() ? nullptr : found;
}

// A two-letter spelling of a capital is all capitals inside a word in capitals ("MÜLLER" gives
// "MUELLER"), else only its first letter ("Ärzte" gives "Aerzte"); "ß" is "SS" beside capitals.
std::string spelledOut(const std::vector<char32_t>& text, std::size_t i, std::string_view spelling)
{
    if (spelling.size() < 2)
        return std::string(spelling);
    // The ends of the text count as blanks, which are neither capital nor small.
    const char32_t before = i > 0 ? text[i - 1] : U' ';
    const char32_t after = i + 1 < text.size() ? text[i + 1] : U' ';
    std::string out(spelling);
    // Handled before the test for capitals, which "ß" would fail: "STRAßE" has a capital beside it
    // and gives "STRASSE".
    if (text[i] == 0xDF) {
        if (isUpperLetter(before) || isUpperLetter(after))
            out = "SS";
        return out;
    }
    if (!isUpperLetter(text[i]))
        return out;
    // The following letter decides; the one before is asked only when no small letter follows.
    // "MENÜ" ends after a capital and gives "MENUE", while "Ü" alone gives "Ue".
    const bool shouting = isUpperLetter(after) || (!isLowerLetter(after) && isUpperLetter(before));
    if (!shouting)
        for (std::size_t k = 1; k < out.size(); ++k)
            out[k] = static_cast<char>(out[k] - 'A' + 'a');
    return out;
}

// --- Calendar

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table. isCalendarDate tests it before
    // calling.
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
long dayNumber(const store::Date& date)
{
    // Counting years from March puts the leap day at the very end, so January and February become
    // months 10 and 11 of the year before. (153 * m + 2) / 5 is the number of days before month m:
    // 0 for March, 31 for April, 61 for May.
    const long y = date.month <= 2 ? date.year - 1 : date.year;
    const long m = date.month <= 2 ? date.month + 9 : date.month - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + date.day - 1;
}

std::string twoDigit(int value)
{
    // Keeps the last two digits, so 105 would give "05". The value must not be negative.
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string fourDigit(int value)
{
    // Works up to 9999; 2024 is put together from "20" and "24".
    return twoDigit(value / 100) + twoDigit(value % 100);
}

std::string isoDate(const store::Date& date)
{
    return fourDigit(date.year) + "-" + twoDigit(date.month) + "-" + twoDigit(date.day);
}

std::string isoDateTime(const store::DateTime& moment)
{
    return isoDate(moment.date) + "T" + twoDigit(moment.hour) + ":" + twoDigit(moment.minute) + ":" +
           twoDigit(moment.second);
}

// --- The diskette

std::string diskText(std::span<const char> record, std::size_t position, std::size_t width)
{
    std::string text = disketteText(field(record, position, width));
    // Control characters become blanks before the trim, so those at the ends are cut off as well.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return trimmed(text);
}

void join(std::string& text, const std::string& more)
{
    // Puts one blank between two non-empty parts, because diskText has trimmed both. An empty part
    // leaves no stray blank.
    if (more.empty())
        return;
    if (!text.empty())
        text.push_back(' ');
    text += more;
}

// One C record whose whole span lies in `record`; false when it is not one this program or
// the standard writes.
bool readPayment(std::span<const char> record, Currency currency, DiskettePayment& payment)
{
    // The numeric fields are tested for digits before leadingNumber turns them into values.
    const auto extensionField = field(record, 186, 2);
    const auto room = extensionRoom(record);
    if (!room || !allDigits(extensionField) || !allDigits(amountOf(record, currency)))
        return false;
    const std::size_t extensions = leadingNumber(extensionField);
    // The length the record states must match its number of extensions; otherwise the positions
    // computed below could not be relied on.
    if (leadingNumber(field(record, 1, 4)) != kCFixedSize + extensions * kExtensionSize)
        return false;
    // Bank code and account stay text, which keeps their leading zeros for germanIban and
    // mandateKey.
    payment.blz = std::string(field(record, 14, 8));
    payment.account = std::string(field(record, 22, 10));
    payment.cents = leadingNumber(amountOf(record, currency));
    payment.name = diskText(record, 94, 27);
    payment.purpose = diskText(record, 156, 27);
    // All zeros means that no number was given, and sepaOrder then writes "NOTPROVIDED". Otherwise
    // leading zeros are dropped: "00000000042" becomes "42".
    const std::uint64_t internal = leadingNumber(internalNumberOf(record, currency));
    payment.internalNumber = internal == 0 ? std::string() : std::to_string(internal);
    for (std::size_t j = 1; j <= extensions; ++j) {
        const std::size_t at = extensionPosition(j);
        // Positions count from 1, so at - 1 is the offset. An extension reaching beyond the record
        // is refused before it is read.
        if (at - 1 + kExtensionSize > record.size())
            return false;
        const auto type = field(record, at, 2);
        const std::string text = diskText(record, at + 2, 27);
        // Type 01 continues the name and 02 the purpose, in the order found. Type 03 is accepted
        // but not used, and any other type makes the record invalid.
        if (type == "01")
            join(payment.name, text);
        else if (type == "02")
            join(payment.purpose, text);
        else if (type != "03")
            return false;
    }
    return true;
}

bool trailerAgrees(std::span<const char> e, const Trailer& sums, Currency currency)
{
    // A field with anything but digits gives no value, which compares unequal to every sum and so
    // counts as a mismatch.
    const auto number = [&](std::size_t position, std::size_t width) -> std::optional<std::uint64_t> {
        const auto text = field(e, position, width);
        if (!allDigits(text))
            return std::nullopt;
        return leadingNumber(text);
    };
    // The trailer has one amount field for each currency; only the one for the diskette's currency
    // is compared.
    const std::size_t amountAt = currency == Currency::Euro ? 65 : 18;
    return number(11, 7) == sums.count && number(amountAt, 13) == sums.amountSum &&
           number(31, 17) == sums.accountSum && number(48, 17) == sums.blzSum;
}

// --- XML

struct WriterFree {
    // These deleters let unique_ptr release the libxml2 objects on every return path of sepaXml.
    void operator()(xmlTextWriter* writer) const { xmlFreeTextWriter(writer); }
};
struct BufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// Element writing that remembers the first failure of the library.
class Xml {
public:
    // The writer is borrowed: it must outlive this object, and sepaXml frees it.
    explicit Xml(xmlTextWriter* writer) : m_writer(writer) {}

    void start(const char* name) { check(xmlTextWriterStartElement(m_writer, xc(name))); }
    // Closes the innermost open element. No name is given, so each start needs its own end in the
    // right nesting.
    void end() { check(xmlTextWriterEndElement(m_writer)); }
    void element(const char* name, const std::string& text)
    {
        // The library escapes markup characters in the text.
        check(xmlTextWriterWriteElement(m_writer, xc(name), xc(text.c_str())));
    }
    // <InstdAmt Ccy="EUR">12.34</InstdAmt>
    void amount(const char* name, std::uint64_t cents)
    {
        start(name);
        // The attribute has to follow the start directly; once content is written the start tag is
        // closed.
        check(xmlTextWriterWriteAttribute(m_writer, xc("Ccy"), xc("EUR")));
        check(xmlTextWriterWriteString(m_writer, xc(sepaAmount(cents).c_str())));
        end();
    }
    // libxml2 reports failure with a negative result. The flag never returns to true, so one look
    // at ok() at the end covers all calls.
    void check(int result) { m_ok = m_ok && result >= 0; }
    bool ok() const { return m_ok; }

private:
    static const xmlChar* xc(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
    xmlTextWriter* m_writer;
    bool m_ok = true;
};

// A bank whose BIC the diskette does not know: the IBAN alone routes the payment.
void unknownAgent(Xml& x, const char* name)
{
    // The three ends below close Othr, FinInstnId and the element called `name`, in that order.
    x.start(name);
    x.start("FinInstnId");
    x.start("Othr");
    x.element("Id", "NOTPROVIDED");
    x.end();
    x.end();
    x.end();
}

void party(Xml& x, const char* name, const std::string& partyName)
{
    x.start(name);
    x.element("Nm", partyName);
    x.end();
}

// The element name is a parameter because the ordering party's account is the debtor's in a
// transfer and the creditor's in a direct debit.
void account(Xml& x, const char* name, const std::string& iban)
{
    x.start(name);
    x.start("Id");
    x.element("IBAN", iban);
    x.end();
    x.end();
}

void remittance(Xml& x, const std::string& purpose)
{
    // Without a purpose the whole block is left out instead of being written empty.
    if (purpose.empty())
        return;
    x.start("RmtInf");
    x.element("Ustrd", purpose);
    x.end();
}

void groupHeader(Xml& x, const SepaOrder& order, const SepaFileHeader& header)
{
    x.start("GrpHdr");
    x.element("MsgId", header.messageId);
    x.element("CreDtTm", isoDateTime(header.created));
    // Count and sum cover the whole file. As there is a single PmtInf block, paymentInfoStart
    // repeats the same values.
    x.element("NbOfTxs", std::to_string(order.payments.size()));
    x.element("CtrlSum", sepaAmount(order.totalCents));
    party(x, "InitgPty", order.name);
    x.end();
}

void paymentInfoStart(Xml& x, const SepaOrder& order, const SepaFileHeader& header)
{
    // The caller must have opened PmtInf. The suffix is fixed because each file has just one such
    // block.
    x.element("PmtInfId", header.messageId + "-1");
    x.element("PmtMtd", order.kind == SepaKind::Transfer ? "TRF" : "DD");
    x.element("BtchBookg", "true");
    x.element("NbOfTxs", std::to_string(order.payments.size()));
    x.element("CtrlSum", sepaAmount(order.totalCents));
}

void transfers(Xml& x, const SepaOrder& order, const SepaFileHeader& header)
{
    // The schema prescribes the order of the elements, so these calls cannot be rearranged freely.
    // The same holds for debits.
    x.start("CstmrCdtTrfInitn");
    groupHeader(x, order, header);
    x.start("PmtInf");
    paymentInfoStart(x, order, header);
    x.start("PmtTpInf");
    x.start("SvcLvl");
    x.element("Cd", "SEPA");
    x.end();
    x.end();
    // Here the date sits in a Dt element of its own, whereas ReqdColltnDt in debits holds it
    // directly. InstdAmt differs in a similar way: it is wrapped in Amt only for transfers.
    x.start("ReqdExctnDt");
    x.element("Dt", isoDate(header.requested));
    x.end();
    party(x, "Dbtr", order.name);
    account(x, "DbtrAcct", order.iban);
    unknownAgent(x, "DbtrAgt");
    x.element("ChrgBr", "SLEV");
    for (const SepaPayment& p : order.payments) {
        x.start("CdtTrfTxInf");
        x.start("PmtId");
        x.element("EndToEndId", p.endToEndId);
        x.end();
        x.start("Amt");
        x.amount("InstdAmt", p.cents);
        x.end();
        party(x, "Cdtr", p.name);
        account(x, "CdtrAcct", p.iban);
        remittance(x, p.purpose);
        x.end();
    }
    // Closes PmtInf, and the next call closes CstmrCdtTrfInitn.
    x.end();
    x.end();
}

void debits(Xml& x, const SepaOrder& order, const SepaFileHeader& header)
{
    // The roles are reversed against transfers: the ordering party is the creditor here, and each
    // payment names a debtor.
    x.start("CstmrDrctDbtInitn");
    groupHeader(x, order, header);
    x.start("PmtInf");
    paymentInfoStart(x, order, header);
    x.start("PmtTpInf");
    x.start("SvcLvl");
    x.element("Cd", "SEPA");
    x.end();
    x.start("LclInstrm");
    x.element("Cd", "CORE");
    x.end();
    // The sequence type stands at block level, so all payments of a file share it. Anything but
    // OneOff is written as recurring.
    x.element("SeqTp", header.sequence == SequenceType::OneOff ? "OOFF" : "RCUR");
    x.end();
    x.element("ReqdColltnDt", isoDate(header.requested));
    party(x, "Cdtr", order.name);
    account(x, "CdtrAcct", order.iban);
    unknownAgent(x, "CdtrAgt");
    x.element("ChrgBr", "SLEV");
    x.start("CdtrSchmeId");
    x.start("Id");
    x.start("PrvtId");
    x.start("Othr");
    x.element("Id", header.creditorId);
    x.start("SchmeNm");
    x.element("Prtry", "SEPA");
    x.end();
    x.end();
    x.end();
    x.end();
    x.end();
    for (std::size_t i = 0; i < order.payments.size(); ++i) {
        const SepaPayment& p = order.payments[i];
        // Dereferenced without a test: sepaXml runs headerError first, which has found a mandate
        // at this index for every payment.
        const Mandate& mandate = *header.mandates[i];
        x.start("DrctDbtTxInf");
        x.start("PmtId");
        x.element("EndToEndId", p.endToEndId);
        x.end();
        x.amount("InstdAmt", p.cents);
        x.start("DrctDbtTx");
        x.start("MndtRltdInf");
        x.element("MndtId", mandate.reference);
        x.element("DtOfSgntr", isoDate(mandate.signedOn));
        x.end();
        x.end();
        unknownAgent(x, "DbtrAgt");
        party(x, "Dbtr", p.name);
        account(x, "DbtrAcct", p.iban);
        remittance(x, p.purpose);
        x.end();
    }
    x.end();
    x.end();
}

std::optional<FileError> headerError(const SepaOrder& order, const SepaFileHeader& header)
{
    if (!isCalendarDate(header.requested))
        return FileError{FileProblem::RequestedDate};
    // Transfers need neither creditor identifier nor mandates, so the remaining checks are for
    // direct debits.
    if (order.kind == SepaKind::Transfer)
        return std::nullopt;
    if (header.creditorId.empty())
        return FileError{FileProblem::NoCreditorId};
    // A valid identifier that compacting would change is refused too, because debits writes the
    // string exactly as it stands here.
    if (!isValidCreditorId(header.creditorId) || compactCreditorId(header.creditorId) != header.creditorId)
        return FileError{FileProblem::BadCreditorId};
    for (std::size_t i = 0; i < order.payments.size(); ++i) {
        const std::size_t number = order.payments[i].number;
        // A mandate list shorter than the payments counts as a missing mandate instead of being
        // read past its end. The reference extends the life of the temporary this expression
        // yields.
        const auto& mandate = i < header.mandates.size() ? header.mandates[i] : std::nullopt;
        if (!mandate || mandate->reference.empty())
            return FileError{FileProblem::NoMandate, number};
        if (!isSepaReference(mandate->reference))
            return FileError{FileProblem::BadMandate, number};
        // The signature may fall on the requested day itself (difference 0) but not after it.
        if (!isCalendarDate(mandate->signedOn) || daysBetween(mandate->signedOn, header.requested) < 0)
            return FileError{FileProblem::BadSignatureDate, number};
    }
    return std::nullopt;
}

}  // namespace

// --- Texts and identifiers

std::string sepaText(std::string_view utf8, std::size_t maxLength)
{
    // Works on code points, so that a letter is replaced as a whole and its neighbours can decide
    // the case: "Müller & Söhne" gives "Mueller + Soehne". A character without a spelling becomes
    // a point.
    const std::vector<char32_t> text = codePoints(utf8);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // The range test must come before the cast, which would cut U+0141 down to 0x41, an "A".
        if (c < 0x80 && inSepaSet(static_cast<char>(c)))
            out.push_back(static_cast<char>(c));
        else if (c == U'&')
            out.push_back('+');
        else if (c == U'\t' || c == U'\r' || c == U'\n' || c == 0xA0)
            out.push_back(' ');
        else if (const Spelling* s = spellingOf(c))
            out += spelledOut(text, i, s->text);
        else
            out.push_back('.');
    }
    // Leading blanks are removed first so that they use up none of the length. The cut can leave a
    // blank at the end, hence the second trim: "AB CD" cut to 3 gives "AB". The text is plain
    // ASCII by now, so bytes equal characters.
    out = trimmed(out);
    if (out.size() > maxLength)
        out = trimmed(std::string_view(out).substr(0, maxLength));
    return out;
}

bool isSepaText(std::string_view text)
{
    // An empty text passes; callers that need content test for it themselves.
    return std::all_of(text.begin(), text.end(), inSepaSet);
}

bool isSepaReference(std::string_view text)
{
    // The test for empty comes first because front and back need at least one character.
    return !text.empty() && text.size() <= 35 && isSepaText(text) && text.find(' ') == std::string_view::npos &&
           text.front() != '/' && text.back() != '/' && text.find("//") == std::string_view::npos;
}

std::optional<std::string> compactCreditorId(std::string_view typed)
{
    // The same characters as an IBAN.
    return compactIban(typed);
}

bool isValidCreditorId(std::string_view typed)
{
    const auto id = compactCreditorId(typed);
    // At least eight characters make the index accesses valid and leave something of the national
    // part, which begins at index 7.
    if (!id || id->size() < 8 || id->size() > 35 || !isCapital((*id)[0]) || !isCapital((*id)[1]) ||
        !isDigit((*id)[2]) || !isDigit((*id)[3]))
        return false;
    const std::string_view national = std::string_view(*id).substr(7);
    // A German identifier has 18 characters: seven before the national part and eleven digits in
    // it.
    if (id->starts_with("DE") && (id->size() != 18 || !allDigits(national)))
        return false;
    // The business code (positions 5-7) does not count.
    return remainder97(id->substr(0, 4) + std::string(national)) == 1;
}

bool isCalendarDate(const store::Date& date)
{
    // The month is checked before daysInMonth uses it as an index; the order of these conditions
    // matters.
    return date.year >= 1950 && date.year <= 2099 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.month, date.year);
}

std::optional<store::Date> parseShownDate(std::string_view text)
{
    const std::string t = trimmed(text);
    const auto first = t.find('.');
    // Looks for two points. A third one would end up in the year, which then fails the digit test.
    const auto second = first == std::string::npos ? std::string::npos : t.find('.', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const std::string day = t.substr(0, first);
    const std::string month = t.substr(first + 1, second - first - 1);
    const std::string year = t.substr(second + 1);
    const auto wholeNumber = [](const std::string& part, std::size_t maxDigits) {
        return !part.empty() && part.size() <= maxDigits && allDigits(part);
    };
    if (!wholeNumber(day, 2) || !wholeNumber(month, 2) || !allDigits(year) || (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    // stoi cannot throw here: the parts hold one to four digits and nothing else.
    const int y = std::stoi(year);
    const store::Date date{std::stoi(day), std::stoi(month), year.size() == 2 ? store::windowYear(y) : y};
    if (!isCalendarDate(date))
        return std::nullopt;
    return date;
}

std::string shownDate(const store::Date& date)
{
    // Pads day and month to two digits. parseShownDate reads the result back for every date
    // isCalendarDate accepts.
    return twoDigit(date.day) + "." + twoDigit(date.month) + "." + fourDigit(date.year);
}

long daysBetween(const store::Date& from, const store::Date& to)
{
    // Negative when `to` is the earlier date, which headerError uses to find a signature after the
    // requested day.
    return dayNumber(to) - dayNumber(from);
}

store::Date addDays(const store::Date& date, int days)
{
    // Steps day by day and carries into month and year: one day after 28 February is 1 March, or
    // 29 February in a leap year. Zero or negative `days` returns the date unchanged.
    store::Date next = date;
    for (int i = 0; i < days; ++i) {
        if (++next.day > daysInMonth(next.month, next.year)) {
            next.day = 1;
            if (++next.month > 12) {
                next.month = 1;
                ++next.year;
            }
        }
    }
    return next;
}

// Gives 0 for Monday to 6 for Sunday: day number 0 leads to 2, a Wednesday.
int weekday(const store::Date& date)
{
    // 1 March of year 0 was a Wednesday.
    return static_cast<int>((dayNumber(date) + 2) % 7);
}

std::string sepaAmount(std::uint64_t cents)
{
    // Whole-number arithmetic avoids rounding: 1205 gives "12.05" and 7 gives "0.07".
    return std::to_string(cents / 100) + "." + twoDigit(static_cast<int>(cents % 100));
}

// --- The diskette

DisketteRead readCustomerDiskette(std::span<const char> bytes)
{
    if (bytes.size() > kMaxDisketteFileSize)
        return DisketteProblem::TooLarge;
    // The size is tested before the type letter is read; the letter stands at index 4, behind the
    // four-digit record length.
    if (bytes.size() < kARecordSize || bytes[4] != 'A')
        return DisketteProblem::NotADtausFile;
    const auto a = bytes.first(kARecordSize);
    const auto kind = kindOf(a);
    if (!kind)
        return DisketteProblem::NotADtausFile;
    if (*kind != Kind::CustomerCredit && *kind != Kind::CustomerDebit)
        return DisketteProblem::BankDiskette;
    // Which amount field counts is not guessed for an unknown currency mark.
    if (!knownCurrencyMark(a))
        return DisketteProblem::Damaged;
    CustomerDiskette diskette;
    diskette.kind = *kind;
    const Currency currency = currencyOf(a);
    diskette.orderingName = diskText(a, 24, 27);
    diskette.orderingBlz = std::string(field(a, 8, 8));
    diskette.orderingAccount = std::string(field(a, 61, 10));

    Trailer sums;
    std::size_t offset = kARecordSize;
    for (;;) {
        // Cannot wrap, because offset grows only by spans that were found to fit into what was
        // left.
        const std::size_t left = bytes.size() - offset;
        if (left == 0)
            return DisketteProblem::NoTrailer;
        // The trailer must end the data exactly. Any bytes behind it make this test fail, and the
        // file is then reported as damaged.
        if (left == kERecordSize && bytes[offset + 4] == 'E')
            break;
        if (left < kSlotSize || bytes[offset + 4] != 'C')
            return DisketteProblem::Damaged;
        // The first slot is enough for recordSpan to tell how far the record reaches; the whole
        // span is read only after it is known to fit.
        const auto first = bytes.subspan(offset, kSlotSize);
        const std::size_t span = recordSpan(first);
        if (span > left)
            return DisketteProblem::Damaged;
        DiskettePayment payment;
        payment.number = diskette.payments.size() + 1;
        if (!readPayment(bytes.subspan(offset, span), currency, payment))
            return DisketteProblem::Damaged;
        // Sums are built up from the fixed part of each record for the comparison with the trailer
        // after the loop.
        addToTrailer(sums, first.first(kCFixedSize), currency);
        diskette.payments.push_back(std::move(payment));
        offset += span;
    }
    if (!trailerAgrees(bytes.subspan(offset, kERecordSize), sums, currency))
        return DisketteProblem::Mismatch;
    return diskette;
}

DisketteRead readCustomerDisketteFile(const std::filesystem::path& file)
{
    const auto bytes = readRegularFile(file, kMaxDisketteFileSize);
    // Only the size has a problem of its own; a missing file and a failed read both come back as
    // Unreadable.
    if (!bytes.ok())
        return bytes.error() == store::Err::Full ? DisketteProblem::TooLarge : DisketteProblem::Unreadable;
    return readCustomerDiskette(*bytes);
}

// --- The order

std::string mandateKey(std::string_view blz, std::string_view account, std::string_view name)
{
    // The separators keep neighbouring parts from running together. Control characters become
    // blanks, so a key stays on one line.
    std::string key = std::string(blz) + "|" + std::string(account) + "|" + std::string(name);
    for (char& c : key)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return key;
}

std::variant<SepaOrder, OrderError> sepaOrder(const CustomerDiskette& diskette)
{
    if (diskette.payments.empty())
        return OrderError{OrderProblem::Empty};
    SepaOrder order;
    order.kind = diskette.kind == Kind::CustomerDebit ? SepaKind::DirectDebit : SepaKind::Transfer;
    order.name = sepaText(diskette.orderingName, 70);
    const auto iban = germanIban(diskette.orderingBlz, diskette.orderingAccount);
    // The ordering party is checked before any payment, so its problem is reported first and
    // without a payment number.
    if (!iban || order.name.empty())
        return OrderError{OrderProblem::OrderingIban};
    order.iban = *iban;
    for (const DiskettePayment& p : diskette.payments) {
        SepaPayment payment;
        payment.number = p.number;
        // The order of the checks decides which problem is reported when a payment has several:
        // IBAN, then amount, then name.
        const auto theirs = germanIban(p.blz, p.account);
        if (!theirs)
            return OrderError{OrderProblem::PaymentIban, p.number};
        if (p.cents == 0)
            return OrderError{OrderProblem::PaymentAmount, p.number};
        payment.name = sepaText(p.name, 70);
        if (payment.name.empty())
            return OrderError{OrderProblem::PaymentName, p.number};
        payment.iban = *theirs;
        payment.cents = p.cents;
        // May come out empty, in which case remittance writes nothing.
        payment.purpose = sepaText(p.purpose, 140);
        payment.endToEndId = p.internalNumber.empty() ? "NOTPROVIDED" : p.internalNumber;
        // Uses the name as read from the diskette, not its SEPA spelling.
        payment.mandateKey = mandateKey(p.blz, p.account, p.name);
        order.totalCents += p.cents;
        // Payments keep the diskette's order, on which the matching of mandates by index depends.
        order.payments.push_back(std::move(payment));
    }
    return order;
}

// --- The file

std::variant<std::string, FileError> sepaXml(const SepaOrder& order, const SepaFileHeader& header)
{
    // Must run before anything is written, since debits relies on the mandates it has checked.
    if (const auto error = headerError(order, header))
        return *error;
    const std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
    if (!buffer)
        return FileError{FileProblem::Xml};
    // Declared after the buffer and therefore destroyed before it, which is needed because the
    // writer outputs into that buffer.
    const std::unique_ptr<xmlTextWriter, WriterFree> writer(xmlNewTextWriterMemory(buffer.get(), 0));
    if (!writer)
        return FileError{FileProblem::Xml};
    Xml x(writer.get());
    x.check(xmlTextWriterSetIndent(writer.get(), 1));
    x.check(xmlTextWriterSetIndentString(writer.get(), reinterpret_cast<const xmlChar*>("  ")));
    x.check(xmlTextWriterStartDocument(writer.get(), "1.0", "UTF-8", nullptr));
    x.start("Document");
    // The namespace goes out as an ordinary attribute, so it must follow the start of Document
    // directly.
    x.check(xmlTextWriterWriteAttribute(writer.get(), reinterpret_cast<const xmlChar*>("xmlns"),
                                        reinterpret_cast<const xmlChar*>(
                                            ("urn:iso:std:iso:20022:tech:xsd:" + std::string(sepaFormat(order.kind))).c_str())));
    if (order.kind == SepaKind::Transfer)
        transfers(x, order, header);
    else
        debits(x, order, header);
    x.end();
    x.check(xmlTextWriterEndDocument(writer.get()));
    // Without the flush, text could still be held in the writer when the buffer is read below.
    x.check(xmlTextWriterFlush(writer.get()));
    if (!x.ok())
        return FileError{FileProblem::Xml};
    // Copies the content, because the buffer is freed on return.
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

std::string sepaMessageId(const store::DateTime& created, unsigned counter)
{
    // Letters and time take 16 characters, the hyphen one and a 32-bit counter up to ten. With the
    // "-1" of paymentInfoStart that makes 29 at most, within the 35 the format allows for an
    // identifier.
    return "ZV" + fourDigit(created.date.year) + twoDigit(created.date.month) + twoDigit(created.date.day) +
           twoDigit(created.hour) + twoDigit(created.minute) + twoDigit(created.second) + "-" +
           std::to_string(counter);
}

std::string sepaFileName(SepaKind kind, const store::DateTime& created)
{
    // The time stamp runs from year to second at fixed width, so names of one kind sort by time.
    return std::string(kind == SepaKind::Transfer ? "SEPA-UEB-" : "SEPA-LAS-") + fourDigit(created.date.year) +
           twoDigit(created.date.month) + twoDigit(created.date.day) + "-" + twoDigit(created.hour) +
           twoDigit(created.minute) + twoDigit(created.second) + ".xml";
}

std::string_view sepaFormat(SepaKind kind)
{
    // This name becomes part of the XML namespace, so it has to match the elements that transfers
    // and debits write. Another version means checking both.
    return kind == SepaKind::Transfer ? "pain.001.001.09" : "pain.008.001.08";
}

}  // namespace payments
