/*
 * Lets the user take payments from a diskette into the booking entry form, singly or one after
 * another. Reading the diskette fills the list box and sets m_count, on which the other public
 * methods depend: while it is 0 they do nothing. The payments themselves are not kept; fill reads
 * ctx.diskette.file again each time and picks the payment by its number. The drive and record list
 * dialogs are reached through hooks in the session context, with ctx.currentFunction set for the
 * time of the call.
 */
#include "bookings/diskette_import.h"

#include <string>

#include "payments/booking_import.h"
#include "payments/diskette_state.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "resources/dialogs/ausein.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"

namespace bookings {

namespace {

using resources::OwnText;
using resources::ownString;
using resources::ownText;
namespace a = resources::ausein;

constexpr std::int16_t kNewBookingFunction = 801;
constexpr int kDriveDone = 1;
constexpr int kChosen = 1;

}  // namespace

void DisketteImport::read(session::Context& ctx, platform::Dialog& dlg)
{
    ctx.currentFunction = payments::kReadDisketteForBooking;
    const int done = ctx.openDisketteDrive ? ctx.openDisketteDrive() : 0;
    // From here the function code is 801 whatever it was before, whereas chooseFromList puts the
    // former one back. A missing drive hook counts as not done.
    ctx.currentFunction = kNewBookingFunction;
    if (done != kDriveDone)
        return;
    const auto diskette = payments::readDisketteForImport(ctx.diskette.file);
    // On failure the list, its buttons and m_count stay as they were.
    if (!diskette.ok()) {
        session::showWarningText(ctx, ownText(OwnText::DisketteUnreadable));
        return;
    }
    for (const auto id : {a::kDisketteRecordList, a::kDisketteRecordTake, a::kDisketteAll})
        dlg.setEnabled(id, true);
    dlg.listClear(a::kDisketteRecords);
    // One sign, taken from the A record, holds for all payments of the diskette.
    const auto sign = payments::bookingSign(diskette->aRecord);
    std::size_t number = 0;
    for (const auto& payment : diskette->payments)
        dlg.listAdd(a::kDisketteRecords, payments::importListLine(++number, payment, sign));
    m_count = diskette->payments.size();
    if (m_count > 0)
        dlg.listSelect(a::kDisketteRecords, 0);
}

bool DisketteImport::fill(session::Context& ctx, platform::Dialog& dlg, std::size_t number)
{
    const auto diskette = payments::readDisketteForImport(ctx.diskette.file);
    // The number is checked against the freshly read payments and not against m_count, since the
    // file may have changed in between. Refusing 0 also keeps the unsigned subtraction below from
    // wrapping.
    if (!diskette.ok() || number < 1 || number > diskette->payments.size()) {
        session::showWarningText(ctx, ownText(OwnText::DisketteUnreadable));
        return false;
    }
    const auto& payment = diskette->payments[number - 1];
    dlg.setText(a::kStatementType, payment.textKey);
    dlg.setText(a::kText, payment.purpose);
    dlg.setText(a::kWhole, payment.whole);
    dlg.setText(a::kHundredths, payment.hundredths);
    const bool credit = payments::bookingSign(diskette->aRecord) == '+';
    dlg.setChecked(a::kCredit, credit);
    dlg.setChecked(a::kDebit, !credit);
    return true;
}

void DisketteImport::takeSelected(session::Context& ctx, platform::Dialog& dlg)
{
    const auto line = dlg.listSelection(a::kDisketteRecords);
    if (!line || *line < 0 || m_count == 0)
        return;
    fill(ctx, dlg, std::size_t(*line) + 1);
}

void DisketteImport::chooseFromList(session::Context& ctx, platform::Dialog& dlg)
{
    if (m_count == 0)
        return;
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = payments::kReadDisketteForBooking;
    // Preset to the first payment, so fill gets 1 if the hook confirms without setting another
    // number.
    ctx.diskette.current = 1;
    const int chosen = ctx.openDisketteRecordList ? ctx.openDisketteRecordList() : 0;
    ctx.currentFunction = saved;
    if (chosen == kChosen)
        fill(ctx, dlg, ctx.diskette.current);
}

void DisketteImport::offerAll(session::Context& ctx, platform::Dialog& dlg, const std::function<bool()>& book)
{
    for (std::size_t number = 1; number <= m_count; ++number) {
        if (!fill(ctx, dlg, number))
            return;
        dlg.listSelect(a::kDisketteRecords, int(number - 1));
        const std::string question = ownString(OwnText::DisketteRecordQuestion) + std::to_string(number) +
                                     ownString(OwnText::DisketteRecordQuestionEnd);
        platform::MessageBoxRequest request;
        request.text = question;
        request.caption = std::string(session::kQuestionCaption);
        request.icon = platform::Icon::Question;
        request.buttons = platform::Buttons::YesNoCancel;
        const auto answer = ctx.host.messageBox(request);
        if (answer == platform::Button::Cancel)
            return;
        // No goes on to the next payment without calling book.
        if (answer == platform::Button::Yes && !book())
            return;
    }
}

}  // namespace bookings
