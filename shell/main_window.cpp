/*
 * Drives the program from window creation to the request to close, with the shared state in one
 * session context. Creation prepares that context: it sets the check marks, migrates old data
 * files while no password is set, then counts the standing orders and adds up the total. The
 * start-up step asks for the password or has one defined, then makes the saved account current.
 * Painting reads the same context for the account and total bands, while commands and close
 * requests are passed on to the command functions.
 */
#include "shell/main_window.h"

#include <string>

#include "accounts/account_file.h"
#include "accounts/account_rules.h"
#include "accounts/current_account.h"
#include "platform/surface.h"
#include "resources/bitmaps.h"
#include "resources/menu.h"
#include "resources/own_texts.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "shell/commands.h"
#include "shell/password.h"
#include "shell/password_hash.h"
#include "standingorders/standing_order_file.h"
#include "store/amount.h"
#include "store/migration.h"

namespace shell {

using resources::OwnText;
using resources::ownText;

namespace {

constexpr platform::Color kTitleBand{0, 127, 127};
constexpr platform::Color kInfoBand{127, 127, 0};
constexpr int kMonochromeScreenHeight = 348;
constexpr int kNoPasswordYet = 203;
constexpr std::int16_t kDefinePassword = 402;
constexpr std::int16_t kSelectAccount = 208;
constexpr std::string_view kConversionFailed = ownText(OwnText::AccountFileNotConverted);

// Repeats the picture from the top left corner until the client area is covered; the last column
// and row may run over the edge. With a width of 100 and a tile of 32, x takes 0, 32, 64 and 96.
// Both tile sides must be above zero, or the loops would not end.
void tileBackground(platform::Surface& surface, const platform::Rect& client, int picture)
{
    const auto& tile = resources::backgroundBitmap(picture);
    for (int x = 0; x < client.right; x += tile.width)
        for (int y = 0; y < client.bottom; y += tile.height)
            surface.bitmap({x, y}, tile);
}

void band(platform::Surface& surface, const platform::Rect& rect, platform::Color fill, bool outline)
{
    surface.setBrush(fill);
    if (outline)
        surface.setPen(platform::kBlack, 1);
    else
        surface.setNullPen();
    surface.rectangle(rect);
}

// Without a current account both labels stay and the values are left out. Underscores are cut from
// the end only, so one further inside the text remains.
std::string accountBandText(const session::CurrentAccount& account)
{
    std::string text(ownText(OwnText::AccountBandBlz));
    if (account.exists)
        text += account.blz;
    text += ownText(OwnText::AccountBandNumber);
    if (account.exists)
        text += account.accountNumber;
    while (!text.empty() && text.back() == '_')
        text.pop_back();
    return text;
}

}  // namespace

std::string totalBandText(const session::Context& ctx)
{
    std::string text(ownText(OwnText::TotalBand));
    if (ctx.settings.showTotalBalance == 0)
        return text + " ********************";
    // The amount is written without its sign, because the credit or debit text after it tells the
    // direction. That text follows total.sign, not the sign of value.
    const double magnitude = ctx.total.value < 0 ? -ctx.total.value : ctx.total.value;
    text += store::amountText(magnitude, store::Pad::None);
    text += ownText(ctx.total.sign == '+' ? OwnText::TotalCredit : OwnText::TotalDebit);
    return text;
}

MainWindowProcedure::MainWindowProcedure(session::Context& ctx) : m_ctx(ctx) {}

void MainWindowProcedure::onCreate(platform::MainWindow& window)
{
    m_ctx.mainWindow = &window;
    m_ctx.searchText.clear();
    m_ctx.colourScreen = m_ctx.host.screenHeight() != kMonochromeScreenHeight;
    window.setMenuChecked(resources::cmd::kShowConfirmations, m_ctx.settings.showConfirmations != 0);
    window.setMenuChecked(resources::cmd::kDialogBackground, m_ctx.settings.dialogBackground != 0);
    window.setMenuChecked(resources::cmd::kShowTotalBalance, m_ctx.settings.showTotalBalance != 0);
    grayUnbuiltCommands(window);
    // First start of this program file: old data files are brought up to date before the total
    // is added up from them, so the window never shows the total of the files as they were.
    if (!isPasswordSet(m_ctx.settings.password))
        m_conversionFailed = store::migrateDataFiles(m_ctx.programDir).conversion != store::Err::Ok;
    m_ctx.standingOrderCount = standingorders::entryCount(standingorders::StandingOrderFile(m_ctx.programDir));
    m_ctx.total = accounts::totalBalance(accounts::AccountFile(m_ctx.programDir));
    window.invalidate();
}

void MainWindowProcedure::onStarted()
{
    if (isPasswordSet(m_ctx.settings.password)) {
        if (!askPassword(m_ctx)) {
            // The return matters: without it the account would still be made current after the
            // query was given up.
            m_ctx.mainWindow->close(0);
            return;
        }
    } else {
        // First start of this program file (the data files were brought up to date on creation):
        // the password is defined right away.
        if (m_conversionFailed)
            session::showWarningText(m_ctx, kConversionFailed);
        session::showWarning(m_ctx, kNoPasswordYet);
        // runPasswordDialog picks its mode from currentFunction, so the code must be set before
        // the call.
        m_ctx.currentFunction = kDefinePassword;
        runPasswordDialog(m_ctx);
    }
    m_ctx.currentFunction = kSelectAccount;
    accounts::makeAccountCurrent(m_ctx, m_ctx.settings.currentAccountPosition);
}

void MainWindowProcedure::onCommand(int id)
{
    runCommand(m_ctx, id);
}

void MainWindowProcedure::onPaint(platform::Surface& surface)
{
    using platform::Align;
    const platform::Rect client = surface.bounds();
    // The tiles cover the whole client area, so they are drawn before the bands. The bands hang on
    // the bottom edge: with a bottom of 600 they take 475 to 525, 525 to 550 and 575 to 600, and
    // the strip from 550 to 575 keeps showing the picture.
    tileBackground(surface, client, m_ctx.settings.backgroundPicture);

    band(surface, {client.left, client.bottom - 125, client.right, client.bottom - 75}, kTitleBand, true);
    surface.bitmap({client.left + 10, client.bottom - 130}, resources::programIcon());
    session::drawLabel(surface, ownText(OwnText::Banner), client.right - 30, client.bottom - 120, 25, false,
                       Align::Right);

    band(surface, {client.left, client.bottom - 75, client.right, client.bottom - 50}, kInfoBand, true);
    session::drawLabel(surface, accountBandText(m_ctx.currentAccount), client.right - 30, client.bottom - 70, 13,
                       false, Align::Right);

    band(surface, {client.left, client.bottom - 25, client.right, client.bottom}, kInfoBand, true);
    session::drawLabel(surface, totalBandText(m_ctx), client.right - 30, client.bottom - 20, 13, false,
                       Align::Right);
}

void MainWindowProcedure::onCloseRequest()
{
    askToEnd(m_ctx);
}

// Menu, accelerators and icon are handed over as pointers, so the resources behind them must
// outlive the returned spec.
platform::MainWindowSpec mainWindowSpec()
{
    platform::MainWindowSpec setup;
    setup.title = ownText(OwnText::ProgramTitle);
    setup.menu = &resources::mainMenu();
    setup.accelerators = &resources::mainAccelerators();
    setup.background = {255, 255, 131};
    setup.icon = &resources::programIcon();
    return setup;
}

}  // namespace shell
