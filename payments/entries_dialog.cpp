/*
 * Runs the dialog in which the payments of one diskette are entered, browsed, changed and deleted.
 * One EntriesDialog serves a run of the dialog and works on ctx.diskette, whose `current` and
 * `count` decide whether the form shows a stored payment or a new one. Saving and deleting go to
 * the file first and touch the counters only on success, then load() refills the form from the
 * file. The trailer is written separately: when leaving after a change, when finishing and before
 * the slip is printed. A second list offers text blocks from a file in the program directory,
 * which can be fetched into the form or taken up from it.
 */
#include <string>
#include <variant>

#include "payments/diskette_dialogs.h"
#include "payments/diskette_messages.h"
#include "payments/dtaus_file.h"
#include "payments/payment_rules.h"
#include "payments/print_kinds.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/dattrg.h"
#include "resources/own_texts.h"
#include "resources/string_table.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "store/cp1252.h"

namespace payments {

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownString;
using resources::ownText;
namespace d = resources::dattrg;

constexpr int kFrameColour = 2;
constexpr int kBandHeight = 30;
constexpr int kLabelSize = 13;
constexpr int kFinished = 1;
constexpr int kLeft = 0;

// Numbers of message texts, handed to showWarning, askOkCancel and confirm; kCreatedPrint is also
// looked up as a string, because its question is asked with Yes and No.
constexpr int kOtherKind = 266;
constexpr int kAmountInvalid = 229;
constexpr int kNotDtausText = 226;
constexpr int kCreatedPrint = 263;
constexpr int kSaved = 264;
constexpr int kReallyDelete = 707;
constexpr int kDeleted = 708;
constexpr int kReallyDeleteBlock = 709;
constexpr int kBlockDeleted = 710;
constexpr int kBlockTakenUp = 711;

// A task other than the two credit ones counts as debit, so taskKind() and the titles fall to the
// debit side for it.
bool isCreditTask(std::int16_t task)
{
    return task == kNewCreditDiskette || task == kEditCreditDiskette;
}

Kind taskKind(const session::Context& ctx)
{
    return isCreditTask(ctx.currentFunction) ? Kind::CustomerCredit : Kind::CustomerDebit;
}

// The default answers for editing a debit diskette and for every task value not listed.
int helpContext(std::int16_t task)
{
    switch (task) {
    case kNewCreditDiskette: return 401;
    case kEditCreditDiskette: return 402;
    case kNewDebitDiskette: return 403;
    default: return 404;
    }
}

// Records and text blocks hold cp1252 bytes while the dialog takes UTF-8, so stored text passes
// through here on its way to a control.
std::string shown(std::string_view cp1252)
{
    return store::cp1252ToUtf8(cp1252);
}

// Strips blanks at the end only; a field of nothing but blanks becomes an empty string.
std::string trimmedRight(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// The columns are separated by a tab and a bar. The line is for display only: fetching a block
// goes by its row number and reads the file again, so nothing parses this text back.
std::string blockLine(const TextBlock& block)
{
    return shown(block.amount) + "\t| " + shown(block.textKey) + "\t| " + shown(block.purpose) + "\t| " +
           shown(block.name);
}

// The six fields "Eingabe l&öschen" empties; the optional first bank code stays.
constexpr ControlId kEntryFields[] = {d::kName, d::kBlz, d::kAccount, d::kAmount, d::kPurpose, d::kInternalNumber};

// Entries are numbered from 1. The moves keep `current` between 1 and count + 1, where count + 1
// stands for a new entry not yet stored: with 3 payments, entry 4 is the empty form. Most handlers
// tell the two cases apart by comparing `current` with `count`, so both must be up to date before
// load() runs.
class EntriesDialog {
public:
    EntriesDialog(session::Context& ctx, Dialog& dlg) : m_ctx(ctx), m_dlg(dlg), m_state(ctx.diskette) {}

    // The ordering party's data are shown from the A record. The payment types have to be in their
    // list before load() runs, since load() selects a row of it.
    void setUp()
    {
        const ARecord& a = m_state.aRecord;
        // The title ends in the diskette number, which comes from the header details and not from
        // the A record.
        m_dlg.setTitle(ownString(isCredit() ? OwnText::EditCreditTitle : OwnText::EditDebitTitle) +
                       shown(m_state.details.disketteNumber));
        m_dlg.setText(d::kPartyLabel, ownText(isCredit() ? OwnText::PayeeLabel : OwnText::PayerLabel));
        m_dlg.setText(d::kOrderingName, disketteText(trimmedRight(field(a, 24, 27))));
        m_dlg.setText(d::kOrderingBlz, shown(field(a, 8, 8)));
        m_dlg.setText(d::kOrderingAccount, shown(field(a, 61, 10)));
        m_dlg.setText(d::kReference, shown(field(a, 71, 10)));
        m_dlg.listClear(d::kPaymentType);
        for (const auto line : paymentTypes(taskKind(m_ctx)))
            m_dlg.listAdd(d::kPaymentType, line);
        fillTextBlocks(0);
        load();
    }

    void paint(platform::Surface& surface)
    {
        const platform::Rect client = m_dlg.clientRect();
        session::paintDialogFrame(m_ctx, client, surface, kFrameColour);
        session::drawHeaderBand(surface, client, kBandHeight);
        session::drawLabel(surface, bandText(), client.left + 5, client.top + 8, kLabelSize, false,
                           platform::Align::Left);
    }

    // With 3 stored payments and `current` at 4 the band names 4 and 3 and ends in the text for a
    // new entry; with `current` at 2 it names 2 and 3 and ends in the text for a change.
    std::string bandText() const
    {
        // " von " is one text with the address dialog's band.
        return ownString(OwnText::EntryBand) + std::to_string(m_state.current) + ownString(OwnText::AddressBandOf) +
               std::to_string(m_state.count) +
               ownString(m_state.current > m_state.count ? OwnText::NewEntry : OwnText::UpdateEntry);
    }

    // Leaves with the trailer written when the diskette was changed; one left unchanged stays as
    // it was to the byte. A failure is shown and the payments stay as saved.
    void leave(int code)
    {
        // The dialog ends even when the trailer cannot be written, unlike onFinish(), which stays
        // open in that case.
        if (m_state.changed)
            if (const auto err = writeTrailer(m_state.file); err != store::Err::Ok)
                showWriteFailure(m_ctx, err);
        m_dlg.end(code);
    }

    void onCommand(ControlId control)
    {
        switch (control) {
        case d::kSave: onSave(); return;
        // One past the last stored payment is the new entry.
        case d::kNew: moveTo(m_state.count + 1); return;
        case d::kNext:
            // Next may step from the last payment to the new entry, but not beyond: with 3
            // payments it goes from 3 to 4 and stops there.
            if (m_state.current <= m_state.count)
                moveTo(m_state.current + 1);
            return;
        case d::kPrevious:
            if (m_state.current > 1)
                moveTo(m_state.current - 1);
            return;
        case d::kFirst:
            if (m_state.count > 0)
                moveTo(1);
            return;
        case d::kLast:
            if (m_state.count > 0)
                moveTo(m_state.count);
            return;
        case d::kDeleteEntry: onDeleteEntry(); return;
        case d::kDeleteAll: onDeleteAll(); return;
        // Only the controls are emptied. `current` stays, so a save afterwards still replaces the
        // stored payment that was shown.
        case d::kClearInput:
            for (const auto id : kEntryFields)
                m_dlg.setText(id, "");
            return;
        case d::kTakeUpBlock: onTakeUpBlock(); return;
        case d::kFetchBlock: onFetchBlock(); return;
        case d::kDeleteBlock: onDeleteBlock(); return;
        case d::kShowList: onShowList(); return;
        case d::kPrintSlip:
            // The trailer is written first, so that the slip is printed only when the file already
            // carries the sums of its payments. The label and the two lists are printed without
            // this step.
            if (m_state.count > 0 && writeTrailerOrSay())
                print(kPrintSlip);
            return;
        case d::kPrintLabel:
            if (m_state.count > 0)
                print(kPrintLabel);
            return;
        case d::kPrintShort:
            if (m_state.count > 0)
                print(kPrintShortList);
            return;
        case d::kPrintLong:
            if (m_state.count > 0)
                print(kPrintLongList);
            return;
        case d::kFinish: onFinish(); return;
        case d::kHelp: session::showHelp(m_ctx, helpContext(m_ctx.currentFunction)); return;
        case d::kBack: leave(kLeft); return;
        default: return;
        }
    }

private:
    bool isCredit() const { return isCreditTask(m_ctx.currentFunction); }

    // Reads the file again and selects the row `select`, or the last row when the list has become
    // shorter. The rows stand in file order, which selectedBlock() and onDeleteBlock() rely on
    // when they use a row number as the block's position.
    void fillTextBlocks(int select)
    {
        m_dlg.listClear(d::kTextBlocks);
        const auto blocks = TextBlockFile(m_ctx.programDir).readAll();
        if (!blocks.ok()) {
            // The list was cleared before, so after a failed read it stays empty and there is no
            // row to fetch or delete.
            session::showWarningText(m_ctx, ownText(OwnText::TextBlocksUnreadable));
            return;
        }
        for (const auto& block : *blocks)
            m_dlg.listAdd(d::kTextBlocks, blockLine(block));
        const int count = m_dlg.listCount(d::kTextBlocks);
        // After deleting row 3 of the rows 0 to 3 the count is 3, and min(3, 2) selects row 2, the
        // new last one.
        if (count > 0)
            m_dlg.listSelect(d::kTextBlocks, std::min(select, count - 1));
    }

    // Does not check the number; callers pass 1 to count + 1. Input not yet saved is lost, as
    // load() empties the fields.
    void moveTo(std::size_t entry)
    {
        m_state.current = entry;
        load();
    }

    // The form shows entry `current`: a stored one, or the new entry with empty fields.
    void load()
    {
        // Everything is emptied before the slot is read, so that a new entry or a failed read does
        // not show the data of the entry before.
        for (const auto id : kEntryFields)
            m_dlg.setText(id, "");
        m_dlg.setText(d::kFirstBlz, "");
        // The first payment type is the preset of a new entry; show() replaces it for a stored
        // one.
        m_dlg.listSelect(d::kPaymentType, 0);
        if (m_state.current <= m_state.count) {
            const auto slot = readSlot(m_state.file, m_state.current);
            if (slot.ok())
                show(*slot);
            else
                session::showWarningText(m_ctx, ownText(OwnText::DisketteUnreadable));
        }
        const bool stored = m_state.current <= m_state.count;
        const bool any = m_state.count > 0;
        // New is of use only while a stored payment is shown, since otherwise the form already is
        // the new entry; deleting needs a stored payment too.
        m_dlg.setEnabled(d::kNew, stored);
        m_dlg.setEnabled(d::kDeleteEntry, stored);
        for (const auto id : {d::kFinish, d::kShowList, d::kDeleteAll, d::kFirst, d::kPrevious, d::kNext, d::kLast})
            m_dlg.setEnabled(id, any);
        // The print buttons need a payment and prints that are built in; print() tests the same
        // constant again.
        for (const auto id : {d::kPrintLabel, d::kPrintShort, d::kPrintLong, d::kPrintSlip})
            m_dlg.setEnabled(id, any && kDiskettePrintsBuilt);
        m_dlg.setFocus(d::kName);
        m_dlg.repaint();
    }

    // The numbers given to field() are position and length in the slot. Neighbouring fields join
    // without a gap: the first bank code has 8 characters from 6, the second 8 from 14, the
    // account 10 from 22. Name and purpose go through disketteText(), bank codes and account
    // numbers through shown().
    void show(const CSlot& c)
    {
        m_dlg.setText(d::kName, disketteText(trimmedRight(field(c, 94, 27))));
        m_dlg.setText(d::kBlz, shown(field(c, 14, 8)));
        m_dlg.setText(d::kAccount, shown(field(c, 22, 10)));
        m_dlg.setText(d::kFirstBlz, shown(field(c, 6, 8)));
        m_dlg.setText(d::kPurpose, disketteText(trimmedRight(field(c, 156, 27))));
        m_dlg.setText(d::kAmount, amountShown(field(c, 51, 11)));
        m_dlg.setText(d::kInternalNumber, shown(field(c, 80, 11)));
        // A key this kind does not offer stays unselected, so that saving asks for a type instead
        // of changing the key unseen.
        const auto type = paymentTypeOfKey(taskKind(m_ctx), field(c, 45, 5));
        m_dlg.listSelect(d::kPaymentType, type ? int(*type) : -1);
    }

    // Takes the texts as typed; checking and converting are left to validatePayment(). Without a
    // selected payment type the text stays empty.
    PaymentInput readInput() const
    {
        PaymentInput input;
        input.firstBlz = m_dlg.text(d::kFirstBlz);
        input.name = m_dlg.text(d::kName);
        input.blz = m_dlg.text(d::kBlz);
        input.account = m_dlg.text(d::kAccount);
        input.purpose = m_dlg.text(d::kPurpose);
        input.amount = m_dlg.text(d::kAmount);
        const auto type = m_dlg.listSelection(d::kPaymentType);
        input.paymentType = type ? m_dlg.listText(d::kPaymentType, *type) : std::string();
        input.internalNumber = m_dlg.text(d::kInternalNumber);
        return input;
    }

    // Whether the trailer can still hold the sums with `slot` in place of entry `current`.
    bool trailerHolds(const CSlot& slot)
    {
        Trailer trailer;
        // The entry being replaced is left out and the new slot added below, so that a changed
        // payment does not count twice. With 3 payments and `current` at 2, entries 1 and 3 are
        // summed; for a new entry 4 all three are. Returning false at the last counted entry ends
        // the scan before anything behind it is used.
        const auto scanned = scanFile(m_state.file, [&](std::size_t number, std::size_t, std::span<const char> c) {
            if (number != m_state.current && number <= m_state.count)
                addToTrailer(trailer, c);
            return number < m_state.count;
        });
        if (!scanned.ok())
            return true;   // the write below reports the broken file
        addToTrailer(trailer, slot);
        return trailerFits(trailer);
    }

    // The checks run from the cheapest to the one that reads the whole file, and none of them
    // changes anything. Only after writeSlot() succeeds are the change flag and the counters
    // touched, so a refused or failed save leaves the form as typed and the state as it was.
    void onSave()
    {
        // Kept in a variable because the comparison is needed again after the write, to decide
        // whether the counters move.
        const bool isNew = m_state.current > m_state.count;
        // A full diskette refuses only new payments; stored ones can still be changed.
        if (isNew && m_state.count >= kMaxDisketteEntries) {
            session::showWarningText(m_ctx, ownText(OwnText::DisketteEntriesFull));
            return;
        }
        // The result holds either a FieldError or the finished slot, so std::get below is valid
        // once the error case has returned.
        const auto result = validatePayment(readInput(), taskKind(m_ctx), m_state.aRecord);
        if (const auto* error = std::get_if<FieldError>(&result)) {
            session::showWarning(m_ctx, error->message);
            m_dlg.setFocus(error->control);
            return;
        }
        const CSlot& slot = std::get<CSlot>(result);
        if (!trailerHolds(slot)) {
            session::showWarningText(m_ctx, ownText(OwnText::DisketteSumsTooLarge));
            // The amount gets the focus, as lowering it is the way to bring the sums back within
            // the trailer.
            m_dlg.setFocus(d::kAmount);
            return;
        }
        if (const auto err = writeSlot(m_state.file, m_state.current, slot); err != store::Err::Ok) {
            showWriteFailure(m_ctx, err);
            return;
        }
        m_state.changed = true;
        if (m_ctx.settings.showConfirmations != 0)
            session::showWarning(m_ctx, kSaved);   // an exclamation box, as ever
        // A letter in the account number does not prevent saving. The hint comes after the first
        // such save, and the flag in the diskette state keeps it from returning with each further
        // payment.
        if (hasLetter(field(slot, 22, 10)) && !m_state.letterWarned) {
            session::showWarningText(m_ctx, ownText(OwnText::AccountWithLetter));
            m_state.letterWarned = true;
        }
        // Saving a new entry leads to the next empty one: count 3 and current 4 become 4 and 5.
        // Saving a changed entry leaves both numbers, so load() shows the same payment as stored.
        if (isNew) {
            ++m_state.count;
            ++m_state.current;
        }
        load();
    }

    void onDeleteEntry()
    {
        // On the new entry nothing is stored, so the question is not even asked.
        if (m_state.current > m_state.count || !session::askOkCancel(m_ctx, kReallyDelete))
            return;
        if (const auto err = deleteSlot(m_state.file, m_state.current); err != store::Err::Ok) {
            showWriteFailure(m_ctx, err);
            return;
        }
        m_state.changed = true;
        session::confirm(m_ctx, kDeleted);
        --m_state.count;
        // The entry before the deleted one is shown next: count 5 and current 3 become 4 and 2. At
        // entry 1 `current` stays, and if that was the only payment, count is 0 and entry 1 is the
        // new one.
        if (m_state.current > 1)
            --m_state.current;
        load();
    }

    void onDeleteAll()
    {
        if (m_state.count == 0 || !session::askOkCancel(m_ctx, kReallyDelete))
            return;
        if (const auto err = deleteAllSlots(m_state.file); err != store::Err::Ok) {
            showWriteFailure(m_ctx, err);
            return;
        }
        m_state.changed = true;
        session::confirm(m_ctx, kDeleted);
        m_state.count = 0;
        // With a count of 0, entry 1 is the new entry, so load() shows an empty form.
        m_state.current = 1;
        load();
    }

    // Stores the form as a text block without the checks of validatePayment(): the amount has to
    // be readable and the texts must fit cp1252. The first bank code is not part of what is taken.
    void onTakeUpBlock()
    {
        const auto cents = parseAmount(m_dlg.text(d::kAmount));
        if (!cents) {
            session::showWarning(m_ctx, kAmountInvalid);
            m_dlg.setFocus(d::kAmount);
            return;
        }
        TextBlock block;
        // Each text is paired with its control, so that the focus can go to the very field whose
        // text does not convert.
        const std::pair<std::string*, ControlId> fields[] = {{&block.name, d::kName},
                                                             {&block.blz, d::kBlz},
                                                             {&block.account, d::kAccount},
                                                             {&block.purpose, d::kPurpose},
                                                             {&block.internalNumber, d::kInternalNumber}};
        for (const auto& [target, id] : fields) {
            const auto bytes = store::utf8ToCp1252(m_dlg.text(id));
            // A character without a place in cp1252 refuses the whole block. Nothing has been
            // written by then.
            if (!bytes) {
                session::showWarning(m_ctx, kNotDtausText);
                m_dlg.setFocus(id);
                return;
            }
            *target = *bytes;
        }
        block.amount = textBlockAmount(*cents);
        const auto type = m_dlg.listSelection(d::kPaymentType);
        // The first five characters of the chosen line serve as the key, the same length as the
        // key show() reads from a slot. Without a selection the key stays empty.
        block.textKey = type ? m_dlg.listText(d::kPaymentType, *type).substr(0, 5) : std::string();
        if (const auto err = TextBlockFile(m_ctx.programDir).append(block); err != store::Err::Ok) {
            session::showWarningText(m_ctx, ownText(err == store::Err::Full ? OwnText::TextBlocksFull
                                                                            : OwnText::TextBlocksUnwritable));
            return;
        }
        // Has to be read before the refill, which clears the list and its selection with it. With
        // nothing selected, row 0 is chosen.
        const auto selected = m_dlg.listSelection(d::kTextBlocks);
        // What the file holds now, cut to its fields as stored.
        fillTextBlocks(selected.value_or(0));
        session::confirm(m_ctx, kBlockTakenUp);
    }

    // Returns nothing without a message when no row is selected, and with a warning when the file
    // cannot be read or holds fewer blocks than the list shows.
    std::optional<TextBlock> selectedBlock()
    {
        const auto line = m_dlg.listSelection(d::kTextBlocks);
        if (!line)
            return std::nullopt;
        const auto blocks = TextBlockFile(m_ctx.programDir).readAll();
        if (!blocks.ok() || std::size_t(*line) >= blocks->size()) {
            session::showWarningText(m_ctx, ownText(OwnText::TextBlocksUnreadable));
            return std::nullopt;
        }
        return (*blocks)[std::size_t(*line)];
    }

    // The key is looked up before any control is set, so a block whose key this kind of diskette
    // does not offer leaves the form untouched. The block only fills the form; nothing reaches the
    // diskette until it is saved.
    void onFetchBlock()
    {
        const auto block = selectedBlock();
        if (!block)
            return;
        const auto type = paymentTypeOfKey(taskKind(m_ctx), block->textKey);
        if (!type) {
            session::showWarning(m_ctx, kOtherKind);
            return;
        }
        m_dlg.listSelect(d::kPaymentType, int(*type));
        m_dlg.setText(d::kName, shown(block->name));
        m_dlg.setText(d::kBlz, shown(block->blz));
        m_dlg.setText(d::kAccount, shown(block->account));
        m_dlg.setText(d::kPurpose, shown(block->purpose));
        m_dlg.setText(d::kAmount, shown(block->amount));
        m_dlg.setText(d::kInternalNumber, shown(block->internalNumber));
    }

    void onDeleteBlock()
    {
        const auto line = m_dlg.listSelection(d::kTextBlocks);
        if (!line || !session::askOkCancel(m_ctx, kReallyDeleteBlock))
            return;
        if (TextBlockFile(m_ctx.programDir).remove(std::size_t(*line)) != store::Err::Ok) {
            session::showWarningText(m_ctx, ownText(OwnText::TextBlocksUnwritable));
            return;
        }
        session::confirm(m_ctx, kBlockDeleted);
        // The old row number now selects the block that followed the deleted one, or the last
        // block if there was none.
        fillTextBlocks(*line);
    }

    void onShowList()
    {
        if (m_state.count == 0)
            return;
        // On a result of 1 the form is filled again from the diskette state; on another result the
        // input stays as typed.
        if (runRecordList(m_ctx) == 1)
            load();
        m_dlg.repaint();
    }

    // The boolean form of writeTrailer() for handlers that must stop on failure: the message has
    // been shown when it returns false.
    bool writeTrailerOrSay()
    {
        if (const auto err = writeTrailer(m_state.file); err != store::Err::Ok) {
            showWriteFailure(m_ctx, err);
            return false;
        }
        return true;
    }

    void print(std::int16_t kind)
    {
        if (!kDiskettePrintsBuilt)
            return;
        // The print job learns from subMode what to print. It is set back to 0 afterwards, so the
        // kind holds for this one job.
        m_ctx.subMode = kind;
        if (m_ctx.runPrintJob)
            m_ctx.runPrintJob(&m_dlg);
        m_ctx.subMode = 0;
    }

    void onFinish()
    {
        // The trailer is written whether or not anything was changed. If that fails, the dialog
        // stays open with the payments as they are.
        if (m_state.count == 0 || !writeTrailerOrSay())
            return;
        const std::string question(resources::stringText(kCreatedPrint));
        // The prints are optional. Either answer ends the dialog with kFinished.
        if (askWith(m_ctx, kCreatedPrint, question, platform::Icon::Question, platform::Buttons::YesNo,
                    session::kQuestionCaption) == platform::Button::Yes) {
            print(kPrintSlip);
            print(kPrintLabel);
        }
        m_dlg.end(kFinished);
    }

    session::Context& m_ctx;
    Dialog& m_dlg;
    // A reference into the context, so counters, flags and file position changes outlive the
    // dialog object.
    DisketteState& m_state;
};

}  // namespace

// Returns what runDialog() yields; the dialog ends itself with 1 after finishing and 0 when left.
int runEntriesDialog(session::Context& ctx)
{
    // The Dialog exists only inside the callback, so the object is built at the first event. It is
    // declared outside the callback to be the same one for all later events.
    std::optional<EntriesDialog> dialog;
    return ctx.host.runDialog(resources::dattrgDialog(), [&ctx, &dialog](Dialog& dlg, const DialogEvent& e) {
        if (!dialog)
            dialog.emplace(ctx, dlg);
        switch (e.kind) {
        case EventKind::Init:
            dialog->setUp();
            return;
        case EventKind::Paint:
            dialog->paint(*e.surface);
            return;
        case EventKind::Close:
            // Closing the window takes the same way as the Back button, so the trailer is written
            // there too.
            dialog->leave(kLeft);
            return;
        case EventKind::Command:
            if (e.notify == platform::Notify::Clicked)
                dialog->onCommand(e.control);
            return;
        }
    });
}

}  // namespace payments
