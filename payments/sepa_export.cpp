/*
 * Turns the payments of a customer diskette into a SEPA XML file through a dialog. The diskette is
 * read, checked and converted into an order before the dialog opens, so a diskette that yields no
 * order shows a warning and no dialog. One Export value then carries the order, the mandates and
 * the target folder through the event handlers, which change it as the user stores mandates,
 * chooses a folder or writes the file. Direct debits additionally need a creditor identifier, a
 * sequence and one mandate per payer; transfers leave those controls hidden. Input is checked step
 * by step, and each refusal is told at the field concerned.
 */
#include "payments/sepa_export.h"

#include <optional>
#include <string>
#include <vector>

#include "payments/dtaus_file.h"
#include "payments/iban.h"
#include "payments/sepa.h"
#include "payments/sepa_files.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/sepaers.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/file_chooser.h"
#include "session/messages.h"

namespace payments {

using resources::OwnText;
using resources::ownString;

namespace {

namespace s = resources::sepaers;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;

constexpr int kFrameColour = 2;
constexpr int kBandHeight = 50;
constexpr int kLabelSize = 13;
constexpr int kHelpExport = 710;
constexpr int kHelpFolder = 711;
constexpr int kNotPresent = 265;
// Width in characters, counting the decimal point and the two cent digits.
constexpr std::size_t kAmountWidth = 12;   // 999999999.99

// State of one dialog run. readExport fills it, the event handlers share it by reference, and it
// ends with the dialog; the mandates and the creditor identifier outlast it because they are
// written to files.
struct Export {
    std::string diskette;   // "A:DTAUS1.TXT"
    std::filesystem::path disketteFolder;
    SepaOrder order;
    // Looked up by SepaPayment::mandateKey rather than by list line, so payments with the same
    // bank code, account and name share one entry.
    Mandates mandates;
    bool mandatesReadable = true;   // false: the mandate file is there but cannot be read
    // Starts as the diskette's folder; chooseTarget may change it. The mandates stay in
    // disketteFolder whatever is chosen here.
    std::filesystem::path target;
    // File name without its folder. Empty until create succeeds, which the printout relies on to
    // tell that no file was written yet.
    std::string written;
    std::string messageId;
};

bool isDebit(const Export& x)
{
    return x.order.kind == SepaKind::DirectDebit;
}

// Keeps just the tens and units, with a leading zero: 7 gives "07", 2026 would give "26".
std::string twoDigits(int value)
{
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// TT.MM.JJ, as the label asks for it.
std::string typedDate(const store::Date& date)
{
    // Day and month keep their leading zeros, so 5 March 2026 becomes "05.03.26"; parseShownDate
    // windows the 26 back to 2026.
    return twoDigits(date.day) + "." + twoDigits(date.month) + "." + twoDigits(date.year % 100);
}

// The number is the payment's position on the diskette, counted from 1, not its list index.
std::string paymentText(std::size_t number, OwnText problem)
{
    return ownString(OwnText::SepaPaymentPrefix) + std::to_string(number) + ownString(problem);
}

std::string problemText(DisketteProblem problem)
{
    switch (problem) {
    case DisketteProblem::Unreadable: return ownString(OwnText::SepaUnreadable);
    case DisketteProblem::TooLarge: return ownString(OwnText::SepaTooLarge);
    case DisketteProblem::NotADtausFile: return ownString(OwnText::SepaNotDtaus);
    case DisketteProblem::BankDiskette: return ownString(OwnText::SepaBankDiskette);
    case DisketteProblem::Damaged: return ownString(OwnText::SepaDamaged);
    case DisketteProblem::NoTrailer: return ownString(OwnText::SepaNoTrailer);
    case DisketteProblem::Mismatch: return ownString(OwnText::SepaMismatch);
    }
    // Reached just for a value outside the enumerators. Without a default label a compiler can
    // still warn when a new DisketteProblem has no case above.
    return ownString(OwnText::SepaDamaged);
}

std::string problemText(const OrderError& error)
{
    switch (error.problem) {
    case OrderProblem::Empty: return ownString(OwnText::SepaEmpty);
    case OrderProblem::OrderingIban: return ownString(OwnText::SepaOrderingIban);
    case OrderProblem::PaymentIban: return paymentText(error.payment, OwnText::SepaPaymentIban);
    case OrderProblem::PaymentAmount: return paymentText(error.payment, OwnText::SepaPaymentAmount);
    case OrderProblem::PaymentName: return paymentText(error.payment, OwnText::SepaPaymentName);
    }
    return ownString(OwnText::SepaDamaged);
}

// Amounts padded with '_' to one width, so that the list lines them up on the decimal point.
std::string listAmount(std::uint64_t cents)
{
    std::string text = sepaAmount(cents);
    // The comparison also protects the unsigned subtraction below, which would wrap for a longer
    // text. "1234.50" has 7 characters and gets five '_' in front; an amount wider than 12 is
    // shown uncut.
    if (text.size() < kAmountWidth)
        text.insert(0, kAmountWidth - text.size(), '_');
    return text;
}

// The mandate stored for the payer of list line i, or nullopt when there is none. The index must
// be valid for the order's payments; it is not checked here.
std::optional<Mandate> mandateOf(const Export& x, std::size_t i)
{
    const auto found = x.mandates.find(x.order.payments[i].mandateKey);
    if (found == x.mandates.end())
        return std::nullopt;
    return found->second;
}

std::string mandateText(const Export& x, std::size_t i)
{
    const auto mandate = mandateOf(x, i);
    if (!mandate)
        return ownString(OwnText::SepaMandateMissing);
    return mandate->reference + " " + shownDate(mandate->signedOn);
}

// Columns are separated by a tab and a bar. The list line has the same index as the payment in the
// order, and the handlers use a selected line directly as that index.
std::string paymentLine(const Export& x, std::size_t i)
{
    const SepaPayment& p = x.order.payments[i];
    std::string line = std::to_string(p.number) + "\t| " + listAmount(p.cents) + "\t| " + p.name + "\t| " +
                       groupedIban(p.iban);
    if (isDebit(x))
        line += "\t| " + mandateText(x, i);
    return line;
}

std::string countText(const SepaOrder& order)
{
    return std::to_string(order.payments.size()) + ownString(OwnText::SepaWrittenSum) + sepaAmount(order.totalCents) +
           ownString(OwnText::EuroSuffix);
}

// A requested date the banks take: transfers today, debits on the second working day from now.
store::Date proposedDate(const Export& x, const store::Date& today)
{
    if (!isDebit(x))
        return today;
    // Starts with tomorrow and counts Monday to Friday, so Saturdays and Sundays are passed over.
    // From a Friday, Saturday and Sunday do not count, Monday is the first and Tuesday the second,
    // which is returned.
    store::Date date = today;
    for (int workingDays = 0; workingDays < 2;) {
        date = addDays(date, 1);
        if (weekday(date) < 5)
            ++workingDays;
    }
    return date;
}

// Loads the stored mandate of the selected payment into the two entry fields, replacing whatever
// was typed there. A payment without a mandate empties both, so the previous payer's values cannot
// be stored for it by mistake.
void showMandate(Dialog& dlg, const Export& x)
{
    const auto line = dlg.listSelection(s::kPayments);
    if (!isDebit(x) || !line)
        return;
    const auto mandate = mandateOf(x, static_cast<std::size_t>(*line));
    dlg.setText(s::kMandateRef, mandate ? mandate->reference : std::string());
    dlg.setText(s::kSignedOn, mandate ? typedDate(mandate->signedOn) : std::string());
}

// Rebuilds the whole list instead of one line, because a stored mandate can belong to several
// payments of the same payer. The entry fields are refreshed explicitly so that they match the new
// selection.
void fillList(Dialog& dlg, const Export& x, int selected)
{
    dlg.listClear(s::kPayments);
    for (std::size_t i = 0; i < x.order.payments.size(); ++i)
        dlg.listAdd(s::kPayments, paymentLine(x, i));
    dlg.listSelect(s::kPayments, selected);
    showMandate(dlg, x);
}

void init(session::Context& ctx, Dialog& dlg, const Export& x)
{
    dlg.setText(s::kOrderingName, x.order.name);
    dlg.setText(s::kOrderingIban, groupedIban(x.order.iban));
    dlg.setText(s::kFile, ownString(OwnText::SepaNotWritten));
    dlg.setText(s::kDateLabel, ownString(isDebit(x) ? OwnText::SepaCollectionDate : OwnText::SepaExecutionDate));
    dlg.setText(s::kDate, typedDate(proposedDate(x, ctx.host.today())));
    dlg.setText(s::kCount, countText(x.order));
    dlg.setText(s::kFolder, x.target.string());
    // These controls matter to direct debits alone; the handlers for transfers never read them.
    for (const platform::ControlId id : {s::kCreditorLabel, s::kCreditorId, s::kSequenceLabel, s::kSequence,
                                        s::kMandateGroup, s::kMandateLabel, s::kMandateRef, s::kSignedLabel,
                                        s::kSignedOn, s::kStoreMandate})
        dlg.setVisible(id, isDebit(x));
    if (isDebit(x)) {
        dlg.setText(s::kCreditorId, readCreditorId(ctx.programDir).value_or(""));
        dlg.listClear(s::kSequence);
        // The order of these two entries is fixed: sequenceOf takes index 1 as one-off and
        // everything else as recurring.
        dlg.listAdd(s::kSequence, ownString(OwnText::SepaRecurring));
        dlg.listAdd(s::kSequence, ownString(OwnText::SepaOneOff));
        dlg.listSelect(s::kSequence, 0);
    }
    fillList(dlg, x, 0);
    dlg.setFocus(s::kDate);
}

void warn(session::Context& ctx, Dialog& dlg, const std::string& text, platform::ControlId focus)
{
    session::showWarningText(ctx, text);
    dlg.setFocus(focus);
}

// Checks the typed mandate, writes the complete set to the diskette's folder and then moves on to
// the next payment. Each failed check returns before anything is changed.
void storeMandate(session::Context& ctx, Dialog& dlg, Export& x)
{
    const auto line = dlg.listSelection(s::kPayments);
    if (!line)
        return;
    // Writing would replace the mandates that could not be read by the few known here.
    if (!x.mandatesReadable) {
        warn(ctx, dlg, ownString(OwnText::SepaMandatesUnreadable), s::kMandateRef);
        return;
    }
    const std::string reference = dlg.text(s::kMandateRef);
    if (!isSepaReference(reference)) {
        warn(ctx, dlg, ownString(OwnText::SepaBadMandate), s::kMandateRef);
        return;
    }
    const auto signedOn = parseShownDate(dlg.text(s::kSignedOn));
    if (!signedOn) {
        warn(ctx, dlg, ownString(OwnText::SepaDateInvalid), s::kSignedOn);
        return;
    }
    // A positive difference means a day in the future. With today the 16th, a signature on the
    // 17th gives 1 and is refused, while the 16th gives 0 and passes.
    if (daysBetween(ctx.host.today(), *signedOn) > 0) {
        warn(ctx, dlg, ownString(OwnText::SepaBadSignatureDate), s::kSignedOn);
        return;
    }
    // The change is made on a copy and taken over after the file was written, so a failed write
    // leaves the list showing what was known before.
    Mandates changed = x.mandates;
    changed[x.order.payments[static_cast<std::size_t>(*line)].mandateKey] = Mandate{reference, *signedOn};
    if (writeMandates(x.disketteFolder, changed) != store::Err::Ok) {
        warn(ctx, dlg, ownString(OwnText::SepaMandateUnwritable), s::kMandateRef);
        return;
    }
    x.mandates = std::move(changed);
    // On to the next payment, so that a list of mandates is typed one after the other.
    const int next = *line + 1 < dlg.listCount(s::kPayments) ? *line + 1 : *line;
    fillList(dlg, x, next);
    dlg.setFocus(s::kMandateRef);
}

std::string sequenceText(const Dialog& dlg)
{
    const auto line = dlg.listSelection(s::kSequence);
    return line ? dlg.listText(s::kSequence, *line) : std::string();
}

SequenceType sequenceOf(const Dialog& dlg)
{
    // An empty selection compares unequal to 1 and therefore counts as recurring.
    return dlg.listSelection(s::kSequence) == 1 ? SequenceType::OneOff : SequenceType::Recurring;
}

// Entry i belongs to payment i, as SepaFileHeader requires. A missing mandate stays in the list as
// nullopt, because leaving it out would shift the later ones onto the wrong payments. Transfers
// get an empty list.
std::vector<std::optional<Mandate>> mandatesInOrder(const Export& x)
{
    std::vector<std::optional<Mandate>> mandates;
    if (isDebit(x))
        for (std::size_t i = 0; i < x.order.payments.size(); ++i)
            mandates.push_back(mandateOf(x, i));
    return mandates;
}

// Translates a payment's diskette number, as errors carry it, into its list index.
std::optional<std::size_t> lineOf(const Export& x, std::size_t number)
{
    for (std::size_t i = 0; i < x.order.payments.size(); ++i)
        if (x.order.payments[i].number == number)
            return i;
    return std::nullopt;
}

// The file's own checks, told at the field that needs changing.
void showFileError(session::Context& ctx, Dialog& dlg, const Export& x, const FileError& error)
{
    // Selects the payment at fault and loads its mandate before the warning, so the focus lands on
    // a field that already belongs to that payment. If the number is not found, the selection
    // stays and just the warning appears.
    const auto pointAt = [&](platform::ControlId focus, const std::string& text) {
        if (const auto line = lineOf(x, error.payment)) {
            dlg.listSelect(s::kPayments, static_cast<int>(*line));
            showMandate(dlg, x);
        }
        warn(ctx, dlg, text, focus);
    };
    switch (error.problem) {
    case FileProblem::RequestedDate: warn(ctx, dlg, ownString(OwnText::SepaDateInvalid), s::kDate); return;
    case FileProblem::NoCreditorId: warn(ctx, dlg, ownString(OwnText::SepaNoCreditorId), s::kCreditorId); return;
    case FileProblem::BadCreditorId: warn(ctx, dlg, ownString(OwnText::SepaBadCreditorId), s::kCreditorId); return;
    case FileProblem::NoMandate:
        pointAt(s::kMandateRef, paymentText(error.payment, OwnText::SepaNoMandate));
        return;
    case FileProblem::BadMandate:
        // storeMandate already refuses a typed reference outside the rules, so one that fails here
        // came from the mandate file, and the text says so.
        pointAt(s::kMandateRef,
                paymentText(error.payment, OwnText::SepaMandateFromFile) + ownString(OwnText::SepaBadMandate));
        return;
    case FileProblem::BadSignatureDate:
        pointAt(s::kSignedOn, ownString(OwnText::SepaPaymentPrefix) + std::to_string(error.payment) + ": " +
                                  ownString(OwnText::SepaBadSignatureDate));
        return;
    case FileProblem::Xml: warn(ctx, dlg, ownString(OwnText::SepaXmlFailed), s::kCreate); return;
    }
}

// The creditor identifier as typed, checked and kept for the next file.
std::optional<std::string> creditorId(session::Context& ctx, Dialog& dlg)
{
    const std::string typed = dlg.text(s::kCreditorId);
    const auto id = compactCreditorId(typed);
    // An empty result means nothing but blanks was typed and is reported as missing; nullopt means
    // characters that are not permitted and is reported as wrong below.
    if (id && id->empty()) {
        warn(ctx, dlg, ownString(OwnText::SepaNoCreditorId), s::kCreditorId);
        return std::nullopt;
    }
    if (!id || !isValidCreditorId(*id)) {
        warn(ctx, dlg, ownString(OwnText::SepaBadCreditorId), s::kCreditorId);
        return std::nullopt;
    }
    // Written just when it differs from the stored one. A failed write warns but does not stop the
    // export, since the identifier itself is valid for this file.
    if (readCreditorId(ctx.programDir) != id && writeCreditorId(ctx.programDir, *id) != store::Err::Ok)
        session::showWarningText(ctx, ownString(OwnText::SepaCreditorIdUnwritable));
    dlg.setText(s::kCreditorId, *id);
    return id;
}

// Collects the header from the dialog, builds the XML in memory and writes it last, so an order
// refused by sepaXml leaves no file behind.
void create(session::Context& ctx, Dialog& dlg, Export& x)
{
    const auto requested = parseShownDate(dlg.text(s::kDate));
    if (!requested) {
        warn(ctx, dlg, ownString(OwnText::SepaDateInvalid), s::kDate);
        return;
    }
    // Today gives 0 and is accepted; yesterday gives -1 and is refused.
    if (daysBetween(ctx.host.today(), *requested) < 0) {
        warn(ctx, dlg, ownString(OwnText::SepaDatePast), s::kDate);
        return;
    }
    SepaFileHeader header;
    header.requested = *requested;
    if (isDebit(x)) {
        const auto id = creditorId(ctx, dlg);
        if (!id)
            return;
        header.creditorId = *id;
        header.sequence = sequenceOf(dlg);
        header.mandates = mandatesInOrder(x);
    }
    // Taken once, so that the message id, the header and the file name all carry the same moment.
    header.created = ctx.host.now();
    // The counter is raised further down, after a successful write, so a failed attempt does not
    // use up a number.
    header.messageId = sepaMessageId(header.created, ctx.sepaFilesWritten + 1);
    const auto xml = sepaXml(x.order, header);
    if (const auto* error = std::get_if<FileError>(&xml)) {
        showFileError(ctx, dlg, x, *error);
        return;
    }
    const std::string name = freeSepaFileName(x.target, x.order.kind, header.created);
    const store::Err written = writeSepaFile(x.target, name, std::get<std::string>(xml));
    if (written != store::Err::Ok) {
        warn(ctx, dlg,
             ownString(written == store::Err::Full ? OwnText::SepaFileAppeared : OwnText::SepaUnwritable), s::kCreate);
        return;
    }
    // From here on the file exists: the counter, the name and the message id change together, and
    // a later printout shows them.
    ++ctx.sepaFilesWritten;
    x.written = name;
    x.messageId = header.messageId;
    dlg.setText(s::kFile, name);
    session::showInfoText(ctx, ownString(OwnText::SepaWritten) + (x.target / name).string() + "\n" +
                                   countText(x.order) + ".");
}

void chooseTarget(session::Context& ctx, Dialog& dlg, Export& x)
{
    if (const auto folder = session::chooseFolder(ctx, x.target, kHelpFolder)) {
        x.target = *folder;
        dlg.setText(s::kFolder, x.target.string());
    }
}

// Hands the current state of the dialog to the print job through ctx.sepaPrintout.
void print(session::Context& ctx, Dialog& dlg, const Export& x)
{
    SepaPrintout& out = ctx.sepaPrintout;
    // Clears what an earlier print left, so that a transfer does not show the creditor identifier
    // and sequence of a previous debit.
    out = SepaPrintout{};
    out.order = x.order;
    out.mandates = mandatesInOrder(x);
    out.diskette = x.diskette;
    out.requested = dlg.text(s::kDate);
    if (isDebit(x)) {
        out.creditorId = dlg.text(s::kCreditorId);
        out.sequence = sequenceText(dlg);
    }
    out.fileName = x.written;
    out.messageId = x.messageId;
    // The print job is selected through currentFunction, so it is switched for the call and put
    // back afterwards for the code that runs next.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kSepaListJob;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface, const Export& x)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    const auto line = [&](const std::string& text, int y) {
        session::drawLabel(surface, text, client.left + 5, client.top + y, kLabelSize, false, platform::Align::Left);
    };
    line(ownString(OwnText::SepaDisketteBand), 5);
    line(ownString(isDebit(x) ? OwnText::SepaBandDebits : OwnText::SepaBandTransfers) + x.diskette, 20);
}

// The diskette's order, or nullopt after telling why there is none.
std::optional<Export> readExport(session::Context& ctx, char letter, const std::filesystem::path& folder)
{
    const auto file = findDtausFile(folder);
    if (!file) {
        session::showWarning(ctx, kNotPresent);
        return std::nullopt;
    }
    const DisketteRead read = readCustomerDisketteFile(*file);
    if (const auto* problem = std::get_if<DisketteProblem>(&read)) {
        session::showWarningText(ctx, problemText(*problem));
        return std::nullopt;
    }
    const auto order = sepaOrder(std::get<CustomerDiskette>(read));
    if (const auto* error = std::get_if<OrderError>(&order)) {
        session::showWarningText(ctx, problemText(*error));
        return std::nullopt;
    }
    Export x;
    x.diskette = std::string(1, letter) + ":" + file->filename().string();
    x.disketteFolder = file->parent_path();
    x.order = std::get<SepaOrder>(order);
    auto mandates = readMandates(x.disketteFolder);
    // Remembered because storeMandate must not overwrite a file whose contents are unknown. The
    // warning is limited to debits, as transfers use no mandates.
    x.mandatesReadable = mandates.ok();
    if (mandates.ok())
        x.mandates = std::move(*mandates);
    else if (isDebit(x))
        session::showWarningText(ctx, ownString(OwnText::SepaMandatesUnreadable));
    x.target = x.disketteFolder;
    return x;
}

}  // namespace

// Returns false when no order could be read and no dialog was shown, and true once the dialog has
// ended, whether or not a file was written.
bool runSepaExport(session::Context& ctx, char letter, const std::filesystem::path& folder)
{
    auto x = readExport(ctx, letter, folder);
    if (!x)
        return false;
    // The handler holds x by reference, so x has to live until runDialog returns.
    ctx.host.runDialog(resources::sepaersDialog(), [&ctx, &x](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            init(ctx, dlg, *x);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface, *x);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            // The payment list is handled ahead of the click test because its selection change is
            // not a click and would be dropped there.
            if (e.control == s::kPayments) {
                if (e.notify == platform::Notify::SelChange)
                    showMandate(dlg, *x);
                return;
            }
            if (e.notify != platform::Notify::Clicked)
                return;
            switch (e.control) {
            case s::kStoreMandate: storeMandate(ctx, dlg, *x); return;
            case s::kChooseFolder: chooseTarget(ctx, dlg, *x); return;
            case s::kCreate: create(ctx, dlg, *x); return;
            case s::kPrint: print(ctx, dlg, *x); return;
            case s::kHelp: session::showHelp(ctx, kHelpExport); return;
            case s::kBack: dlg.end(0); return;
            default: return;
            }
        }
    });
    return true;
}

}  // namespace payments
