/*
 * Shows the kind, ordering party and trailer sums of the file in ctx.diskette.file. On Init, setUp
 * reads header and trailer and fills the controls, or warns and ends the dialog when the header
 * cannot be read or has no known kind. The records button opens the record list on top of this
 * dialog, which stays open afterwards. Every end passes the same value, so the result tells a
 * caller nothing.
 */
#include <string>

#include "payments/diskette_dialogs.h"
#include "payments/dtaus_file.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/datinf.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "store/cp1252.h"

namespace payments {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownString;
using resources::ownText;
namespace i = resources::datinf;

constexpr int kFrameColour = 2;
constexpr int kHelpContext = 405;
constexpr int kBandHeight = 25;
constexpr int kLabelSize = 13;
constexpr int kClosed = 0;
constexpr int kNotPresent = 265;

// The switch has no default label, so a compiler can warn when a kind is added. The return behind
// it covers a value outside the four kinds.
std::string_view kindText(Kind kind)
{
    switch (kind) {
    case Kind::CustomerCredit: return ownText(OwnText::CustomerCreditInfo);
    case Kind::CustomerDebit: return ownText(OwnText::CustomerDebitInfo);
    case Kind::BankCredit: return ownText(OwnText::BankCreditInfo);
    case Kind::BankDebit: return ownText(OwnText::BankDebitInfo);
    }
    return {};
}

void setUp(session::Context& ctx, Dialog& dlg)
{
    const auto shown = [](std::string_view cp1252) { return store::cp1252ToUtf8(cp1252); };
    const auto a = readARecord(ctx.diskette.file);
    if (!a.ok()) {
        session::showWarning(ctx, kNotPresent);
        dlg.end(kClosed);
        return;
    }
    // The trailer sum is read according to the header's currency, so the header has to come first.
    const Currency currency = currencyOf(*a);
    // A missing trailer does not end the dialog: the count control says so, and the header's
    // fields are still filled in below.
    if (const auto e = readTrailer(ctx.diskette.file)) {
        const auto sum = trailerAmountOf(*e, currency);
        dlg.setText(i::kCount, shown(field(*e, 11, 7)));
        // The sum is 11 digits of whole units and 2 of hundredths: "0000000123450" is shown as
        // "00000001234.50".
        dlg.setText(i::kAmountSum, shown(sum.substr(0, 11)) + "." + shown(sum.substr(11, 2)) +
                                       (currency == Currency::Euro ? ownString(OwnText::EuroSuffix) : std::string()));
        dlg.setText(i::kAccountSum, shown(field(*e, 31, 17)));
        dlg.setText(i::kBlzSum, shown(field(*e, 48, 17)));
    } else {
        // Whatever the last block holds is no count: it may be the end of a payment.
        dlg.setText(i::kCount, ownText(OwnText::DisketteTrailerMissing));
    }
    // This test comes before the assignment below, so a header of unknown kind does not replace
    // the one in ctx.diskette.
    const auto kind = kindOf(*a);
    if (!kind) {
        session::showWarning(ctx, kNotPresent);
        dlg.end(kClosed);
        return;
    }
    ctx.diskette.aRecord = *a;
    dlg.setText(i::kKind, kindText(*kind));
    dlg.setText(i::kName, disketteText(field(*a, 24, 27)));
    dlg.setText(i::kBlz, shown(field(*a, 8, 8)));
    dlg.setText(i::kAccount, shown(field(*a, 61, 10)));
    dlg.setText(i::kDate, shown(field(*a, 51, 6)));
}

}  // namespace

int runDisketteInfo(session::Context& ctx)
{
    return ctx.host.runDialog(resources::datinfDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg);
            return;
        case EventKind::Paint: {
            const platform::Rect client = dlg.clientRect();
            session::paintDialogFrame(ctx, client, *e.surface, kFrameColour);
            session::drawHeaderBand(*e.surface, client, kBandHeight);
            session::drawLabel(*e.surface, ownString(OwnText::DisketteFileName) + ctx.diskette.path, client.left + 5,
                               client.top + 5, kLabelSize, false, platform::Align::Left);
            return;
        }
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == i::kShowRecords) {
                // Payments count from 1. The reset drops a choice left over from an earlier visit
                // to the list.
                ctx.diskette.current = 1;
                runRecordList(ctx);
            } else if (e.control == i::kHelp) {
                session::showHelp(ctx, kHelpContext);
            } else if (e.control == i::kBack) {
                dlg.end(kClosed);
            }
            return;
        }
    });
}

}  // namespace payments
