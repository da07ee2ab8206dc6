/*
 * Turns the bytes of an account statement into one BankStatement, or into the StatementProblem
 * that stopped the reading. The entry points check the size and choose by the first character that
 * is not blank: '<' leads to the libxml2 reader, anything else to the MT940 reader. The XML side
 * walks the tree with helpers that pass a null node along, so a missing element ends as an empty
 * text. The MT940 side cuts the text into tagged fields first and then takes them in file order.
 * Both fold several statements of one account into a single result.
 */
#include "payments/bank_statement.h"

#include <fstream>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "payments/iban.h"
#include "store/cp1252.h"

namespace payments {

namespace {

// Compares with the ASCII digits directly, so no locale plays a part and bytes above 0x7F,
// negative where char is signed, are simply not digits.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits only: a sign, a blank or an empty text gives nullopt. Nine digits at most keep the value
// below the limit of a 32-bit int, so the loop cannot overflow.
std::optional<int> number(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Runs of blanks, tabs and line breaks become one blank; none at either end.
std::string tidy(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // A blank is only noted here and written before the next visible character. Nothing is
            // noted while out is empty, so "  a \n b " becomes "a b" with no blank at either end.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

// Tells UTF-8 from an 8-bit code page by the shape of the bytes: a lead byte followed by the right
// number of continuation bytes. The cp1252 letter 0xFC matches no lead pattern, and 0xDC would
// need a continuation byte where a plain letter usually follows. Pure ASCII passes.
bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The length test keeps the loop below from reading past the end when the text stops
        // inside a character.
        if (n == 0 || i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// --- camt.052 and camt.053

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// For element nodes, whose name is set; child and children test the type first. libxml2 keeps the
// namespace prefix apart, so "ns:Stmt" compares as "Stmt".
std::string_view nameOf(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

// The first child element of that name. A null node gives null, which lets calls be nested without
// a check at each level.
const xmlNode* child(const xmlNode* node, std::string_view name)
{
    if (!node)
        return nullptr;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && nameOf(c) == name)
            return c;
    return nullptr;
}

std::vector<const xmlNode*> children(const xmlNode* node, std::string_view name)
{
    std::vector<const xmlNode*> found;
    if (!node)
        return found;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && nameOf(c) == name)
            found.push_back(c);
    return found;
}

// Follows the names downwards, taking the first match at each level; one missing step makes the
// result null.
const xmlNode* path(const xmlNode* node, std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        node = child(node, name);
    return node;
}

std::string textOf(const xmlNode* node)
{
    if (!node)
        return {};
    // xmlNodeGetContent returns a copy that the caller must free, and it gathers the text of all
    // nested elements too.
    std::unique_ptr<xmlChar, decltype(xmlFree)> content(xmlNodeGetContent(node), xmlFree);
    return content ? tidy(reinterpret_cast<const char*>(content.get())) : std::string();
}

// A missing attribute and an empty one both come back as an empty string. The value is taken as it
// stands, without tidy.
std::string attribute(const xmlNode* node, const char* name)
{
    std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)),
                                                      xmlFree);
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

// "2024-01-31" or a date with time.
std::optional<store::Date> isoDate(std::string_view text)
{
    // Looks at the first ten characters only: "2024-01-31T23:30:00+01:00" gives 31 January 2024,
    // with no shift between time zones.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = number(text.substr(0, 4));
    const auto month = number(text.substr(5, 2));
    const auto day = number(text.substr(8, 2));
    if (!year || !month || !day || !store::isValidDate(*day, *month, *year))
        return std::nullopt;
    return store::Date{*day, *month, *year};
}

// A "Dt" element decides when it is there: if its text is malformed the result is nullopt, and
// "DtTm" is not tried.
std::optional<store::Date> dateChoice(const xmlNode* node)
{
    if (const xmlNode* date = child(node, "Dt"))
        return isoDate(textOf(date));
    if (const xmlNode* dateTime = child(node, "DtTm"))
        return isoDate(textOf(dateTime));
    return std::nullopt;
}

struct CamtAmount {
    std::int64_t cents = 0;
    bool credit = false;
};

// Reads amount and direction of an entry or a balance, which share the same two elements. "1234.5"
// in EUR with CRDT gives 123450 cents and credit true. The amount stays a magnitude, because
// decimalCents refuses a minus sign; the direction comes from the indicator alone.
std::variant<CamtAmount, StatementProblem> camtAmount(const xmlNode* owner)
{
    const xmlNode* amount = child(owner, "Amt");
    const std::string indicator = textOf(child(owner, "CdtDbtInd"));
    if (!amount || (indicator != "CRDT" && indicator != "DBIT"))
        return StatementProblem::Damaged;
    if (attribute(amount, "Ccy") != "EUR")
        return StatementProblem::Currency;
    const auto cents = decimalCents(textOf(amount), '.');
    if (!cents)
        return StatementProblem::Damaged;
    return CamtAmount{*cents, indicator == "CRDT"};
}

// The party on the other side: who paid a credit, who received a debit. Versions up to 07 name
// it directly, version 08 inside "Pty".
std::string counterpartyOf(const xmlNode* details, bool credit)
{
    const xmlNode* parties = child(details, "RltdPties");
    const xmlNode* party = child(parties, credit ? "Dbtr" : "Cdtr");
    // Without a "Pty" level the party node itself is kept, so the name is looked up at the right
    // depth in both layouts.
    if (const xmlNode* inside = child(party, "Pty"))
        party = inside;
    return textOf(child(party, "Nm"));
}

// Takes the first source that has text: the remittance lines, then the additional text of the
// transaction, then that of the whole entry.
std::string purposeOf(const xmlNode* entry, const xmlNode* details)
{
    std::string purpose;
    for (const xmlNode* line : children(path(details, {"RmtInf"}), "Ustrd")) {
        if (!purpose.empty())
            purpose += ' ';
        purpose += textOf(line);
    }
    if (purpose.empty())
        purpose = textOf(child(details, "AddtlTxInf"));
    if (purpose.empty())
        purpose = textOf(child(entry, "AddtlNtryInf"));
    return purpose;
}

// Prefers the bank's own code and cuts it at the first '+', so "NTRF+166+931" gives "NTRF".
// Without one, the sub-family code of the ISO scheme is taken. The cut to 5 characters keeps the
// limit that StatementEntry states.
std::string camtTransactionCode(const xmlNode* entry)
{
    const xmlNode* code = child(entry, "BkTxCd");
    std::string text = textOf(path(code, {"Prtry", "Cd"}));
    if (const auto plus = text.find('+'); plus != std::string::npos)
        text.resize(plus);
    if (text.empty())
        text = textOf(path(code, {"Domn", "Fmly", "SubFmlyCd"}));
    return text.substr(0, 5);
}

// Has three outcomes: an entry, a problem that ends the whole reading, or monostate for an entry
// that readCamt passes over.
std::variant<StatementEntry, StatementProblem, std::monostate> camtEntry(const xmlNode* entry)
{
    // Only booked entries; pending ones come again once booked.
    const xmlNode* status = child(entry, "Sts");
    std::string state = textOf(child(status, "Cd"));
    // The status stands either in a "Cd" element or directly in "Sts". An entry with no status at
    // all counts as booked.
    if (state.empty())
        state = textOf(status);
    if (!state.empty() && state != "BOOK")
        return std::monostate{};
    const auto amount = camtAmount(entry);
    if (const auto* problem = std::get_if<StatementProblem>(&amount))
        return *problem;
    StatementEntry result;
    result.cents = std::get<CamtAmount>(amount).cents;
    result.credit = std::get<CamtAmount>(amount).credit;
    const bool reversal = textOf(child(entry, "RvslInd")) == "true";
    if (reversal)
        result.credit = !result.credit;
    // The value date stands in when there is no usable booking date; an entry with neither is
    // refused, since bookingDate has to be filled.
    auto date = dateChoice(child(entry, "BookgDt"));
    if (!date)
        date = dateChoice(child(entry, "ValDt"));
    if (!date)
        return StatementProblem::Damaged;
    result.bookingDate = *date;
    // Null when the entry has no details; the counterparty is then empty and the purpose can still
    // come from the entry's own text.
    const xmlNode* details = path(entry, {"NtryDtls", "TxDtls"});
    result.counterparty = counterpartyOf(details, std::get<CamtAmount>(amount).credit);
    result.purpose = purposeOf(entry, details);
    result.bankReference = textOf(child(entry, "AcctSvcrRef"));
    result.transactionCode = camtTransactionCode(entry);
    return result;
}

// Looks for the kinds in the order given, so a closing CLBD wins over an ITBD that stands before
// it in the file. No match returns nullopt and leaves problem alone, as a balance is optional; a
// match that cannot be read sets problem, which the caller must check.
std::optional<StatementBalance> camtBalance(const xmlNode* statement, std::initializer_list<std::string_view> kinds,
                                            std::optional<StatementProblem>& problem)
{
    const auto balances = children(statement, "Bal");
    for (const std::string_view kind : kinds) {
        for (const xmlNode* balance : balances) {
            if (textOf(path(balance, {"Tp", "CdOrPrtry", "Cd"})) != kind)
                continue;
            const auto amount = camtAmount(balance);
            const auto date = dateChoice(child(balance, "Dt"));
            if (const auto* p = std::get_if<StatementProblem>(&amount)) {
                problem = *p;
                return std::nullopt;
            }
            if (!date) {
                problem = StatementProblem::Damaged;
                return std::nullopt;
            }
            const auto& a = std::get<CamtAmount>(amount);
            // The sign enters here: a debit balance of 500 cents becomes -500.
            return StatementBalance{a.credit ? a.cents : -a.cents, *date};
        }
    }
    return std::nullopt;
}

StatementRead readCamt(std::string_view bytes)
{
    // No bank sends a document type; with it come entities, which are never expanded here.
    if (bytes.find("<!DOCTYPE") != std::string_view::npos)
        return StatementProblem::Forbidden;
    // NONET forbids fetching over the network, NOERROR and NOWARNING keep libxml2 from printing,
    // and NOCDATA turns CDATA sections into ordinary text nodes. The cast to int holds because
    // readBankStatement has already limited the size to 32 MiB.
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kOptions));
    if (!doc)
        return StatementProblem::NotAStatement;
    // Asks the parsed document as well, because in an encoding such as UTF-16 the byte search
    // above does not match the declaration.
    if (doc->intSubset || doc->extSubset)
        return StatementProblem::Forbidden;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || nameOf(root) != "Document" || !root->ns || !root->ns->href)
        return StatementProblem::NotAStatement;
    // A view into memory owned by doc, so it must not outlive it; the result gets its own copy of
    // the format.
    const std::string_view ns = reinterpret_cast<const char*>(root->ns->href);
    constexpr std::string_view kPrefix = "urn:iso:std:iso:20022:tech:xsd:";
    if (ns.substr(0, kPrefix.size()) != kPrefix)
        return StatementProblem::NotAStatement;
    // What follows the prefix is the message name, such as "camt.053.001.08". The nine characters
    // compared below include the dot, so the version behind it is left open.
    const std::string_view format = ns.substr(kPrefix.size());
    const bool report = format.substr(0, 9) == "camt.052.";
    const bool statementFile = format.substr(0, 9) == "camt.053.";
    if (!report && !statementFile)
        return StatementProblem::NotAStatement;
    const xmlNode* body = child(root, report ? "BkToCstmrAcctRpt" : "BkToCstmrStmt");
    const auto statements = children(body, report ? "Rpt" : "Stmt");
    if (statements.empty())
        return StatementProblem::Damaged;

    BankStatement result;
    result.format = std::string(format);
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const xmlNode* statement = statements[i];
        const xmlNode* account = path(statement, {"Acct", "Id"});
        std::string iban = compactIban(textOf(child(account, "IBAN"))).value_or(std::string());
        if (iban.empty())
            return StatementProblem::Damaged;
        // The first statement sets the account and each later one must name the same IBAN,
        // otherwise entries of different accounts would end up in one list.
        if (i == 0)
            result.iban = iban;
        else if (iban != result.iban)
            return StatementProblem::SeveralAccounts;
        // Both balance calls may set this, so it is checked once after the two. An absent balance
        // leaves it empty and is no error.
        std::optional<StatementProblem> problem;
        const auto opening = camtBalance(statement, {"OPBD", "PRCD"}, problem);
        const auto closing = camtBalance(statement, {"CLBD", "ITBD"}, problem);
        if (problem)
            return *problem;
        if (i == 0) {
            result.opening = opening;
            std::string sequence = textOf(child(statement, "ElctrncSeqNb"));
            if (sequence.empty())
                sequence = textOf(child(statement, "LglSeqNb"));
            // A sequence that is not a plain number, or is above 65535, leaves statementNumber at
            // 0, the value for none given.
            if (const auto n = number(sequence); n && *n <= 65535)
                result.statementNumber = *n;
        }
        // The last statement decides even when it has no closing balance: an earlier one is then
        // cleared, since it would not cover the entries that follow it.
        if (closing || i + 1 == statements.size())
            result.closing = closing;
        // A pending entry arrives as monostate, matches neither test below and is dropped.
        for (const xmlNode* entry : children(statement, "Ntry")) {
            const auto read = camtEntry(entry);
            if (const auto* p = std::get_if<StatementProblem>(&read))
                return *p;
            if (const auto* e = std::get_if<StatementEntry>(&read))
                result.entries.push_back(*e);
        }
    }
    return result;
}

// --- MT940

struct Field {
    std::string tag;
    std::string value;   // continuation lines joined with '\n'
};

// Splits the text at line breaks and starts a field at each line of the form ":tag:". Other lines
// continue the field before them; text ahead of the first field is dropped.
std::vector<Field> mt940Fields(std::string_view text)
{
    std::vector<Field> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The second colon may stand at index 5 at most, which allows tags of up to four
        // characters. A longer run before a colon is ordinary text that happens to begin with one.
        if (line.size() > 2 && line[0] == ':' && line.find(':', 1) != std::string_view::npos &&
            line.find(':', 1) <= 5) {
            const std::size_t close = line.find(':', 1);
            // For ":60F:C240131EUR1234,56" close is 4, which gives the tag "60F" and the value
            // "C240131EUR1234,56".
            fields.push_back({std::string(line.substr(1, close - 1)), std::string(line.substr(close + 1))});
        } else if (line == "-" || line.substr(0, 2) == "-}" || line.substr(0, 1) == "{") {
            // block marks and the statement separator carry nothing
            if (line.find("{4:") != std::string_view::npos || line == "-" || line.substr(0, 2) == "-}")
                fields.push_back({"-", ""});
        } else if (!fields.empty()) {
            // After a separator this adds to the "-" field, whose tag readMt940 ignores, so stray
            // lines between statements do not end up in the last real field.
            fields.back().value += '\n';
            fields.back().value += line;
        }
    }
    return fields;
}

// Reads the first six characters and ignores the rest, so callers can pass a whole line.
// windowYear supplies the century for the two-digit year.
std::optional<store::Date> yymmdd(std::string_view text)
{
    if (text.size() < 6)
        return std::nullopt;
    const auto yy = number(text.substr(0, 2));
    const auto mm = number(text.substr(2, 2));
    const auto dd = number(text.substr(4, 2));
    if (!yy || !mm || !dd)
        return std::nullopt;
    const int year = store::windowYear(*yy);
    if (!store::isValidDate(*dd, *mm, year))
        return std::nullopt;
    return store::Date{*dd, *mm, year};
}

// "C240131EUR1234,56"
std::variant<StatementBalance, StatementProblem> mt940Balance(std::string_view value)
{
    // Eleven is the shortest form: the mark, six digits of date, three letters of currency and one
    // digit of amount.
    if (value.size() < 11 || (value[0] != 'C' && value[0] != 'D'))
        return StatementProblem::Damaged;
    const auto date = yymmdd(value.substr(1, 6));
    if (!date)
        return StatementProblem::Damaged;
    if (value.substr(7, 3) != "EUR")
        return StatementProblem::Currency;
    // The amount starts at index 10. tidy takes off a line break that a following empty line may
    // have added to the value.
    const auto cents = decimalCents(tidy(value.substr(10)), ',');
    if (!cents)
        return StatementProblem::Damaged;
    return StatementBalance{value[0] == 'C' ? *cents : -*cents, *date};
}

// Works through the line from left to right with at as the read position, so the order of the
// steps is the order of the parts. "2401020102CR12,50NTRFNONREF//ABC" gives 2 January 2024,
// credit, 1250 cents, code "NTRF" and bank reference "ABC".
std::variant<StatementEntry, StatementProblem> mt940Line(std::string_view value)
{
    const std::string_view first = value.substr(0, value.find('\n'));
    StatementEntry entry;
    const auto valueDate = yymmdd(first);
    if (!valueDate)
        return StatementProblem::Damaged;
    entry.bookingDate = *valueDate;
    std::size_t at = 6;
    // The booking day as MMDD is optional. It is taken when four digits follow the value date, and
    // then both halves are digits too, so the two dereferences hold.
    if (first.size() >= at + 4 && number(first.substr(at, 4))) {
        const int month = *number(first.substr(at, 2));
        const int day = *number(first.substr(at + 2, 2));
        int year = valueDate->year;
        // An entry booked in December for a value date in January, or the other way round.
        if (month == 12 && valueDate->month == 1)
            --year;
        else if (month == 1 && valueDate->month == 12)
            ++year;
        // An impossible day such as 0231 leaves the value date in place; its four digits are
        // skipped all the same.
        if (store::isValidDate(day, month, year))
            entry.bookingDate = {day, month, year};
        at += 4;
    }
    // The two-letter reversal marks are tested before the single letters, as 'R' alone would match
    // neither of those.
    if (first.substr(at, 2) == "RC" || first.substr(at, 2) == "RD") {
        entry.credit = first[at + 1] == 'D';   // a reversed debit comes back as a credit
        at += 2;
    } else if (at < first.size() && (first[at] == 'C' || first[at] == 'D')) {
        entry.credit = first[at] == 'C';
        at += 1;
    } else {
        return StatementProblem::Damaged;
    }
    // Has to come after the mark is consumed: in "CR12,50" the 'C' is the mark and the 'R' belongs
    // to EUR.
    if (at < first.size() && !isDigit(first[at]))
        ++at;   // the third letter of the currency code
    std::size_t amountEnd = at;
    while (amountEnd < first.size() && (isDigit(first[amountEnd]) || first[amountEnd] == ','))
        ++amountEnd;
    // With no digits here the text is empty and decimalCents refuses it. "12," is accepted and
    // gives 1200.
    const auto cents = decimalCents(first.substr(at, amountEnd - at), ',');
    if (!cents)
        return StatementProblem::Damaged;
    entry.cents = *cents;
    if (first.size() >= amountEnd + 4)
        entry.transactionCode = std::string(first.substr(amountEnd, 4));
    // The search starts behind the amount; at most 16 characters after the slashes are taken.
    if (const auto bank = first.find("//", amountEnd); bank != std::string_view::npos)
        entry.bankReference = tidy(first.substr(bank + 2, 16));
    return entry;
}

// ":86:" in the German structured form ("166?00GUTSCHRIFT?20...?32Name") or as plain text.
void mt940Details(std::string_view value, StatementEntry& entry)
{
    // Line breaks are removed without a blank, because a break can fall inside a word or between
    // the '?' and its two-digit code.
    std::string joined;
    for (const char c : value)
        if (c != '\n' && c != '\r')
            joined.push_back(c);
    // Three digits and a '?' mark the structured form. Plain text goes through tidy with its
    // breaks, which become blanks.
    const bool structured = joined.size() > 4 && number(joined.substr(0, 3)) && joined[3] == '?';
    if (!structured) {
        entry.purpose = tidy(value);
        return;
    }
    std::string purpose;
    std::string name;
    std::size_t at = 3;
    // Each round takes one piece, from its code up to the next '?'. "166?00GUTSCHRIFT?20Rent
    // ?21May?32Name" skips code 00 and gives the purpose "Rent May" and the counterparty "Name".
    while (at + 3 <= joined.size() && joined[at] == '?') {
        const auto code = number(joined.substr(at + 1, 2));
        std::size_t next = joined.find('?', at + 3);
        if (next == std::string::npos)
            next = joined.size();
        const std::string piece = joined.substr(at + 3, next - at - 3);
        // Pieces are joined without a separator, since a text may be split in the middle of a
        // word; a blank between them has to come from the bank.
        if (code && ((*code >= 20 && *code <= 29) || (*code >= 60 && *code <= 63)))
            purpose += piece;
        else if (code && (*code == 32 || *code == 33))
            name += piece;
        at = next;
    }
    entry.purpose = tidy(purpose);
    entry.counterparty = tidy(name);
}

// Decides for the file as a whole: a single sequence that is not UTF-8 makes every byte count as
// cp1252.
std::string mt940Text(std::string_view bytes)
{
    return validUtf8(bytes) ? std::string(bytes) : store::cp1252ToUtf8(bytes);
}

// Goes through the fields once. Account and opening balance must both turn up, while a closing
// balance and entries may be missing.
StatementRead readMt940(std::string_view bytes)
{
    const std::string text = mt940Text(bytes);
    const std::vector<Field> fields = mt940Fields(text);
    BankStatement result;
    result.format = "MT940";
    bool seenAccount = false;
    bool seenOpening = false;
    std::string account;
    for (const Field& field : fields) {
        if (field.tag == "25") {
            const std::string id = tidy(field.value);
            // Each further statement repeats the account field, which is fine as long as the text
            // is the same.
            if (seenAccount && id != account)
                return StatementProblem::SeveralAccounts;
            account = id;
            seenAccount = true;
        } else if (field.tag == "28C" || field.tag == "28") {
            // Takes the first usable number and only before any entry, so later statements do not
            // replace it. "5/1" gives 5, the part behind the slash being dropped.
            if (result.statementNumber == 0 && result.entries.empty()) {
                const std::string n = tidy(field.value).substr(0, tidy(field.value).find('/'));
                if (const auto value = number(n); value && *value <= 65535)
                    result.statementNumber = *value;
            }
        } else if (field.tag == "60F" || field.tag == "60M") {
            const auto balance = mt940Balance(field.value);
            if (const auto* p = std::get_if<StatementProblem>(&balance))
                return *p;
            // The first opening balance is kept, whereas each closing balance below replaces the
            // one before. Balances of the parts in between, 60M and 62M, are thus read over
            // correctly.
            if (!seenOpening)
                result.opening = std::get<StatementBalance>(balance);
            seenOpening = true;
        } else if (field.tag == "62F" || field.tag == "62M") {
            const auto balance = mt940Balance(field.value);
            if (const auto* p = std::get_if<StatementProblem>(&balance))
                return *p;
            result.closing = std::get<StatementBalance>(balance);
        } else if (field.tag == "61") {
            const auto line = mt940Line(field.value);
            if (const auto* p = std::get_if<StatementProblem>(&line))
                return *p;
            result.entries.push_back(std::get<StatementEntry>(line));
        } else if (field.tag == "86" && !result.entries.empty()) {
            mt940Details(field.value, result.entries.back());
        }
    }
    // Any text that is not XML lands in this reader, so this is where a file of some other kind is
    // turned away.
    if (!seenAccount || !seenOpening)
        return StatementProblem::NotAStatement;
    // "37040044/0532013000", maybe with the currency behind it, or an IBAN.
    std::string id = account;
    // Without the currency, "37040044/0532013000EUR" splits below into bank code 37040044 and
    // account number 0532013000.
    if (id.size() > 3 && id.substr(id.size() - 3) == "EUR")
        id.resize(id.size() - 3);
    if (const auto slash = id.find('/'); slash != std::string::npos) {
        result.blz = id.substr(0, slash);
        result.accountNumber = id.substr(slash + 1);
        // If no IBAN can be formed, the field stays empty and the reading still succeeds with bank
        // code and number.
        if (const auto iban = germanIban(result.blz, result.accountNumber))
            result.iban = *iban;
    } else if (isValidIban(id)) {
        result.iban = *compactIban(id);
    } else {
        return StatementProblem::Damaged;
    }
    return result;
}

}  // namespace

// Works on digits alone, without floating point, so no cent is lost to rounding. "1234.5" becomes
// 1234, then 123400, then 123450. Signs, blanks and thousands separators are refused.
std::optional<std::int64_t> decimalCents(std::string_view text, char decimalPoint)
{
    const std::size_t point = text.find(decimalPoint);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Thirteen digits before the point stay below 10^15 once multiplied by 100, well inside 64
    // bits.
    if (whole.empty() || whole.size() > 13)
        return std::nullopt;
    std::int64_t cents = 0;
    for (const char c : whole) {
        if (!isDigit(c))
            return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    cents *= 100;
    // The first decimal counts tens of cents and the second single cents; further ones must be
    // zero, so "1,250" gives 125 and "1,255" gives nullopt.
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (!isDigit(fraction[i]))
            return std::nullopt;
        if (i == 0)
            cents += (fraction[i] - '0') * 10;
        else if (i == 1)
            cents += fraction[i] - '0';
        else if (fraction[i] != '0')
            return std::nullopt;
    }
    return cents;
}

// The mark and blanks skipped here serve only to find the first real character; the chosen reader
// is given all the bytes. An empty input goes to the MT940 reader and comes back as NotAStatement.
StatementRead readBankStatement(std::string_view bytes)
{
    if (bytes.size() > kMaxStatementFileSize)
        return StatementProblem::TooLarge;
    std::size_t start = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        start = 3;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\r' || bytes[start] == '\n' ||
                                    bytes[start] == '\t'))
        ++start;
    if (start < bytes.size() && bytes[start] == '<')
        return readCamt(bytes);
    return readMt940(bytes);
}

StatementRead readBankStatementFile(const std::string& path)
{
    // Opened at the end so that tellg gives the size, which is checked before any memory is taken
    // for it.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return StatementProblem::Unreadable;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return StatementProblem::Unreadable;
    if (static_cast<std::uint64_t>(size) > kMaxStatementFileSize)
        return StatementProblem::TooLarge;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Back to the start, as the stream still stands at the end. A read that delivers fewer bytes
    // than the size promised counts as Unreadable.
    in.seekg(0);
    if (!in.read(bytes.data(), size))
        return StatementProblem::Unreadable;
    return readBankStatement(bytes);
}

}  // namespace payments
