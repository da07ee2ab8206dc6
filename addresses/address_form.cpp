/*
 * Runs the form that shows, enters, changes, deletes and prints one address at a time. The
 * dialog's events all work on one FormState: a handler changes the number or the count, then calls
 * refresh, which fills the fields from the book, sets the buttons and publishes the number in ctx.
 * The number count + 1 stands for a new entry, so comparing it with the count decides between
 * append and overwrite. Saving and copying read the fields back through validated, while printing
 * goes to the stored record instead.
 */
#include <string>
#include <variant>

#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "addresses/address_rules.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/adress.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"

namespace addresses {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace a = resources::adress;

constexpr int kFrameColour = 4;
constexpr int kHelpContext = 600;
constexpr int kBandHeight = 25;
constexpr int kLabelSize = 13;
constexpr int kClosed = 0;

constexpr int kSaved = 909;
constexpr int kDeleted = 912;
constexpr int kDuplicate = 913;
constexpr int kClipboardEmpty = 914;
constexpr int kCopied = 915;
constexpr int kReallyDelete = 919;

// A fresh state has shown at 0, which no real number equals, so the first refresh fills the fields
// in any case.
struct FormState {
    std::size_t count = 0;
    std::size_t number = 0;   // 1 ... count + 1; count + 1 is a new entry
    std::size_t shown = 0;    // the number the form was last filled for; 0: none
    AddressRecord filledFrom;   // the record the form's fields were last set from
};

struct TextField {
    ControlId control;
    std::string AddressInput::*member;
};
// Ties each text control to its member of AddressInput. Showing and reading both loop over this
// table, so a field added here works in both directions. The salutation is missing because it is a
// list selection and is handled separately.
constexpr TextField kTextFields[] = {
    {a::kAddition1, &AddressInput::addition1}, {a::kName, &AddressInput::name},
    {a::kAddition2, &AddressInput::addition2}, {a::kStreet, &AddressInput::street},
    {a::kPostcode, &AddressInput::postcode},   {a::kTown, &AddressInput::town},
    {a::kCountry, &AddressInput::country},     {a::kTelephone, &AddressInput::telephone},
    {a::kFax, &AddressInput::fax},             {a::kVideotex, &AddressInput::videotex},
    {a::kRemark, &AddressInput::remark},       {a::kBankName, &AddressInput::bankName},
    {a::kBankCode, &AddressInput::bankCode},   {a::kAccountNumber, &AddressInput::accountNumber},
};

void showInput(Dialog& dlg, const AddressInput& input)
{
    // Stays at -1, for no selection, when the salutation is not among the list's lines.
    int salutation = -1;
    for (int i = 0; i < dlg.listCount(a::kSalutation); ++i)
        if (dlg.listText(a::kSalutation, i) == input.salutation)
            salutation = i;
    dlg.listSelect(a::kSalutation, salutation);
    for (const TextField& field : kTextFields)
        dlg.setText(field.control, input.*field.member);
}

AddressInput readInput(const Dialog& dlg)
{
    AddressInput input;
    // Without a selected line the salutation stays empty, and it is left to the validation to
    // judge that.
    if (const auto line = dlg.listSelection(a::kSalutation); line && *line >= 0)
        input.salutation = dlg.listText(a::kSalutation, *line);
    for (const TextField& field : kTextFields)
        input.*field.member = dlg.text(field.control);
    return input;
}

// A new entry starts with the first salutation chosen, unlike the clear button, which passes an
// input with an empty salutation.
void showEmptyForm(Dialog& dlg)
{
    AddressInput empty;
    empty.salutation = std::string(kSalutations[0]);
    showInput(dlg, empty);
}

void fillLists(session::Context& ctx, Dialog& dlg)
{
    dlg.listClear(a::kNames);
    dlg.listClear(a::kTowns);
    // Addresses without a name or town get no line in that list, so a line's position does not
    // tell its address. The marker at the end of the line carries the number instead.
    const store::Err read = AddressFile(ctx.programDir).scan([&](std::size_t number, const AddressRecord& r) {
        if (!r.name.empty())
            dlg.listAdd(a::kNames, markedLine(r.name.text(), number));
        if (!r.town.empty())
            dlg.listAdd(a::kTowns, markedLine(r.town.text(), number));
        return true;
    });
    // Lines added before the read failed stay in the lists.
    if (read != store::Err::Ok)
        session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
    for (const ControlId list : {a::kNames, a::kTowns})
        if (dlg.listCount(list) > 0)
            dlg.listSelect(list, 0);
}

// Shows the form for the present number: the stored address, or an empty new entry.
void refresh(session::Context& ctx, Dialog& dlg, FormState& state)
{
    const bool any = state.count > 0;
    for (const ControlId id : {a::kDelete, a::kNext, a::kPrevious, a::kLast, a::kFirst, a::kSearch, a::kNew,
                               a::kLabel, a::kEnvelope})
        dlg.setEnabled(id, any);
    // Runs after the first loop and has the last word on the buttons named in both. With 3
    // addresses and number 4, paging and search stay enabled, but new, delete, print, label and
    // envelope are disabled.
    const bool stored = state.number <= state.count;
    for (const ControlId id : {a::kNew, a::kDelete, a::kPrint, a::kLabel, a::kEnvelope})
        dlg.setEnabled(id, stored);
    // The fields are filled only when the number changed. A refresh for the same number, such as
    // after "next" on the last address, therefore keeps what the user has typed. A caller that
    // wants the fields read again for the same number must set shown to 0 first.
    if (state.number != state.shown) {
        if (stored) {
            const auto record = AddressFile(ctx.programDir).read(state.number);
            if (record) {
                ctx.currentAddress = *record;
                showInput(dlg, inputOf(*record));
            } else {
                session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
                showEmptyForm(dlg);
            }
            // Follows the fields in each branch, because validated hands this record to the
            // validation together with the input. After a failed read both are empty.
            state.filledFrom = record.value_or(AddressRecord{});
        } else {
            showEmptyForm(dlg);
            state.filledFrom = {};
        }
        state.shown = state.number;
    }
    // For a new entry this is one more than the last stored address, so a reader of
    // ctx.addressNumber must check it against the count.
    ctx.addressNumber = static_cast<std::int32_t>(state.number);
    dlg.setFocus(a::kSalutation);
    dlg.repaint();
}

void setUp(session::Context& ctx, Dialog& dlg, FormState& state)
{
    state.count = AddressFile(ctx.programDir).count();
    const bool fromOverview = ctx.currentFunction == kAddressOverviewFunction;
    // Raising the number to at least 1 before the cast keeps a negative value from becoming a huge
    // unsigned one. With 12 addresses, a chosen 0 opens address 1, while 15 is beyond the count
    // and opens the new entry 13.
    const auto chosen = static_cast<std::size_t>(std::max(ctx.addressNumber, std::int32_t{1}));
    state.number = fromOverview && chosen <= state.count ? chosen : state.count + 1;
    // The salutations must be in the list before refresh runs, since showInput looks for the
    // address's salutation among its lines.
    for (const std::string_view salutation : kSalutations)
        dlg.listAdd(a::kSalutation, salutation);
    fillLists(ctx, dlg);
    refresh(ctx, dlg, state);
}

void paint(const session::Context& ctx, const Dialog& dlg, const FormState& state, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    // A new entry shows a number above the total: with 12 addresses the band has 13 and 12,
    // followed by the text for a new entry.
    std::string band = ownString(OwnText::AddressBandNumber) + std::to_string(state.number) +
                       ownString(OwnText::AddressBandOf) + std::to_string(state.count);
    if (state.number > state.count)
        band += ownText(OwnText::AddressBandNew);
    session::drawLabel(surface, band, client.left + 15, client.top + 5, kLabelSize, false, platform::Align::Left);
}

// The record the form describes, or nullopt after the first failure was reported.
std::optional<AddressRecord> validated(session::Context& ctx, Dialog& dlg, const FormState& state)
{
    const AddressInput input = readInput(dlg);
    // Comes before the general validation, so its message wins when both would fail. One failure
    // is reported at a time, with the focus set to the field concerned.
    if (const auto bar = fieldWithBar(input)) {
        session::showWarningText(ctx, ownText(OwnText::AddressBarRefused));
        dlg.setFocus(*bar);
        return std::nullopt;
    }
    const auto result = validateAddress(input, state.filledFrom);
    if (const auto* error = std::get_if<FieldError>(&result)) {
        session::showWarning(ctx, error->message);
        dlg.setFocus(error->control);
        return std::nullopt;
    }
    return std::get<AddressRecord>(result);
}

// Only a full book has its own text; every other error is reported as a file that cannot be
// written.
void showWriteFailure(session::Context& ctx, store::Err err)
{
    session::showWarningText(ctx, ownText(err == store::Err::Full ? OwnText::AddressBookFull
                                                                  : OwnText::AddressFileUnwritable));
}

// New entries, changes and deletions alike.
bool refusedAsReadOnly(session::Context& ctx, const AddressFile& file)
{
    if (!file.isReadOnly())
        return false;
    session::showWarningText(ctx, ownText(OwnText::AddressFileReadOnly));
    return true;
}

// Validates, refuses a read-only book, looks for a duplicate, and only then writes. Each failure
// returns before the state changes, so the typed text stays in the form for another try.
void onSave(session::Context& ctx, Dialog& dlg, FormState& state)
{
    const auto record = validated(ctx, dlg, state);
    if (!record)
        return;
    AddressFile file(ctx.programDir);
    if (refusedAsReadOnly(ctx, file))
        return;
    // Settled once, before the count is updated below, because the steps after the write still
    // need the answer.
    const bool isNew = state.number > state.count;
    if (isNew) {
        // Only new entries are compared with the book; a changed address could otherwise match its
        // own stored record. A failed read stops the save, as a duplicate could not be ruled out.
        const auto same = file.holdsSameAddress(*record);
        if (!same.ok()) {
            session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
            return;
        }
        if (same.value()) {
            session::showWarning(ctx, kDuplicate);
            return;
        }
    }
    const store::Err err = isNew ? file.append(*record) : file.overwrite(state.number, *record);
    if (err != store::Err::Ok) {
        showWriteFailure(ctx, err);
        return;
    }
    ctx.currentAddress = *record;
    if (ctx.settings.showConfirmations != 0)
        session::showWarning(ctx, kSaved);   // an exclamation box, as ever
    if (isNew) {
        // With 12 addresses, saving entry 13 makes the count 13 and the number 14. That differs
        // from shown, so refresh empties the form. After a change to a stored address the number
        // is the same and the fields stay as they are.
        state.count = file.count();
        state.number = state.count + 1;   // on to the next new entry
    }
    // A changed name or town moves in the lists as well.
    fillLists(ctx, dlg);
    refresh(ctx, dlg, state);
}

// Takes what is in the fields now, saved or not, provided it passes validation. The book is not
// touched.
void onCopy(session::Context& ctx, Dialog& dlg, const FormState& state)
{
    const auto record = validated(ctx, dlg, state);
    if (!record)
        return;
    ctx.addressClipboard = *record;
    if (ctx.settings.showConfirmations != 0)
        session::showWarning(ctx, kCopied);
}

void onFetch(session::Context& ctx, Dialog& dlg, FormState& state)
{
    // A record without a salutation counts as an empty clipboard too.
    if (!ctx.addressClipboard || ctx.addressClipboard->salutation.empty()) {
        session::showWarning(ctx, kClipboardEmpty);
        return;
    }
    // Only the fields change, not the number. A later save therefore overwrites the address shown,
    // or appends when the form is on a new entry.
    showInput(dlg, inputOf(*ctx.addressClipboard));
    state.filledFrom = *ctx.addressClipboard;
}

void onDelete(session::Context& ctx, Dialog& dlg, FormState& state)
{
    if (state.count == 0 || state.number > state.count)
        return;
    AddressFile file(ctx.programDir);
    // The read-only check comes first, so the user is not asked to confirm a deletion that would
    // be refused.
    if (refusedAsReadOnly(ctx, file) || !session::askOkCancel(ctx, kReallyDelete))
        return;
    if (const store::Err err = file.remove(state.number); err != store::Err::Ok) {
        showWriteFailure(ctx, err);
        return;
    }
    session::confirm(ctx, kDeleted);
    fillLists(ctx, dlg);
    // Moves to the address before the deleted one: after deleting 3 of 5, the form shows 2. After
    // deleting 1 it stays on 1, which is now the former 2, or a new entry if the book has become
    // empty.
    if (state.number > 1)
        --state.number;
    state.count = file.count();
    state.shown = 0;   // the number may stay, the address behind it changed
    refresh(ctx, dlg, state);
}

// A button that cannot move further matches no branch and leaves the number alone. From a new
// entry, "previous" leads to the last stored address and "next" does nothing.
void page(session::Context& ctx, Dialog& dlg, FormState& state, ControlId button)
{
    if (button == a::kNext && state.number < state.count)
        ++state.number;
    else if (button == a::kPrevious && state.number > 1)
        --state.number;
    else if (button == a::kLast && state.count > 0)
        state.number = state.count;
    else if (button == a::kFirst && state.count > 0)
        state.number = 1;
    else if (button == a::kNew)
        state.number = state.count + 1;
    refresh(ctx, dlg, state);
}

void onListPick(session::Context& ctx, Dialog& dlg, FormState& state, ControlId list, int line)
{
    // The range check also covers a line whose number no longer fits the present count.
    const auto number = lineNumber(dlg.listText(list, line));
    if (!number || *number < 1 || *number > state.count)
        return;
    state.number = *number;
    refresh(ctx, dlg, state);
}

void onSearch(session::Context& ctx, Dialog& dlg, FormState& state)
{
    if (state.count == 0)
        return;
    if (searchAddress(ctx) != SearchOutcome::Chosen)
        return;
    // A negative number turns into a huge one in the cast and fails the upper bound, so the form
    // stays where it was.
    const auto chosen = static_cast<std::size_t>(ctx.addressNumber);
    if (chosen >= 1 && chosen <= state.count)
        state.number = chosen;
    refresh(ctx, dlg, state);
}

// Prints the stored address shown, not what is typed since.
void onPrint(session::Context& ctx, Dialog& dlg, const FormState& state, std::int16_t job)
{
    if (state.number > state.count)
        return;
    const auto record = AddressFile(ctx.programDir).read(state.number);
    if (!record) {
        session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
        return;
    }
    // Both are set before the job starts, so that ctx describes the stored address even if
    // something else was put there since the last refresh.
    ctx.currentAddress = *record;
    ctx.addressNumber = static_cast<std::int32_t>(state.number);
    printAddressJob(ctx, dlg, job);
}

void onCommand(session::Context& ctx, Dialog& dlg, FormState& state, ControlId control)
{
    switch (control) {
    case a::kSave: onSave(ctx, dlg, state); return;
    case a::kCopy: onCopy(ctx, dlg, state); return;
    case a::kDelete: onDelete(ctx, dlg, state); return;
    case a::kNext:
    case a::kPrevious:
    case a::kLast:
    case a::kFirst:
    case a::kNew: page(ctx, dlg, state, control); return;
    case a::kClearForm:
        // Clears the salutation as well and drops the record behind the fields, so nothing of it
        // reaches the next validation. The number stays: saving after this still overwrites a
        // stored address that was on show.
        showInput(dlg, AddressInput{});
        state.filledFrom = {};
        return;
    case a::kFetch: onFetch(ctx, dlg, state); return;
    case a::kSearch: onSearch(ctx, dlg, state); return;
    case a::kPrint: onPrint(ctx, dlg, state, kSheetJob); return;
    case a::kLabel: onPrint(ctx, dlg, state, kLabelJob); return;
    case a::kEnvelope: onPrint(ctx, dlg, state, kEnvelopeJob); return;
    case a::kHelp: session::showHelp(ctx, kHelpContext); return;
    case a::kBack: dlg.end(kClosed); return;
    default: return;
    }
}

}  // namespace

int runAddressForm(session::Context& ctx)
{
    FormState state;
    return ctx.host.runDialog(resources::adressDialog(), [&ctx, &state](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg, state);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, state, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            // Single clicks are commands for onCommand. Double clicks count only in the name and
            // town lists, and only with a line selected.
            if (e.notify == platform::Notify::Clicked)
                onCommand(ctx, dlg, state, e.control);
            else if (e.notify == platform::Notify::DoubleClicked && (e.control == a::kNames || e.control == a::kTowns))
                if (const auto line = dlg.listSelection(e.control); line && *line >= 0)
                    onListPick(ctx, dlg, state, e.control, *line);
            return;
        }
    });
}

}  // namespace addresses
