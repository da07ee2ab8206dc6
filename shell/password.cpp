/*
 * Runs the password dialogs and replaces the password in the session settings. At start, one
 * dialog compares what was typed with the stored hash until it matches or the user ends the
 * program. A second dialog defines or changes the password, depending on currentFunction. A new
 * password, typed or standard, is hashed, placed in the settings in memory and then written as the
 * Password group, so the order of the last two steps matters.
 */
#include "shell/password.h"

#include <string>

#include "platform/host.h"
#include "resources/dialogs.h"
#include "resources/own_texts.h"
#include "resources/string_table.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/messages.h"
#include "session/write_setting.h"
#include "shell/password_hash.h"

namespace shell {

using resources::OwnText;
using resources::ownText;

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace ids = resources::password;

constexpr int kWrongInput = 970;
constexpr int kWrongOldPassword = 971;
constexpr int kWrongPassword = 972;
constexpr int kPasswordChanged = 980;
constexpr int kStandardPasswordSet = 982;
constexpr std::int16_t kChangeMode = 401;
constexpr int kQueryHelp = 13;
constexpr int kChangeHelp = 72;
constexpr int kPasswordFrame = 3;

void storePassword(session::Context& ctx, const StoredPassword& hashed)
{
    ctx.settings.password = hashed;
}

// The checks run in a fixed order, and each failure warns, moves the focus to the field concerned
// and leaves the dialog open with the old hash untouched. The old password is compared before
// anything is stored, since storePassword overwrites the hash it is compared with.
void onPasswordSet(session::Context& ctx, Dialog& dlg, bool changeMode)
{
    const std::string typed = dlg.text(ids::kNewPassword);
    if (typed.empty()) {
        session::showWarning(ctx, kWrongInput);
        dlg.setFocus(ids::kNewPassword);
        return;
    }
    if (changeMode && !passwordMatches(ctx.settings.password, dlg.text(ids::kOldPassword))) {
        session::showWarning(ctx, kWrongOldPassword);
        dlg.setFocus(ids::kOldPassword);
        return;
    }
    const auto hashed = hashPassword(typed);
    // Empty text was turned away above, so this catches characters outside cp1252 and a failure
    // inside hashing.
    if (!hashed) {
        session::showWarning(ctx, kWrongInput);
        dlg.setFocus(ids::kNewPassword);
        return;
    }
    storePassword(ctx, *hashed);
    session::confirm(ctx, kPasswordChanged);
    session::writeSetting(ctx, session::SettingGroup::Password);
    dlg.end(1);
}

// Defining has no old password to check, so its label and field are hidden and Back is disabled;
// closing the window still ends the dialog with 0.
void initPasswordDialog(Dialog& dlg, bool changeMode)
{
    dlg.setText(ids::kNewLabel, ownText(OwnText::NewPasswordLabel));
    if (changeMode) {
        dlg.setTitle(ownText(OwnText::ChangePasswordTitle));
        dlg.setText(ids::kOldLabel, ownText(OwnText::OldPasswordLabel));
        dlg.setFocus(ids::kOldPassword);
    } else {
        dlg.setTitle(ownText(OwnText::DefinePasswordTitle));
        dlg.setVisible(ids::kOldLabel, false);
        dlg.setVisible(ids::kOldPassword, false);
        dlg.setEnabled(ids::kBack, false);
        dlg.setFocus(ids::kNewPassword);
    }
}

}  // namespace

bool askPassword(session::Context& ctx)
{
    namespace query = resources::pwabfrag;
    const int code = ctx.host.runDialog(resources::pwabfragDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        if (e.kind == EventKind::Init) {
            dlg.setFocus(query::kPassword);
            return;
        }
        if (e.kind != EventKind::Command)
            return;   // closing the window does nothing: the password must be typed
        switch (e.control) {
        case query::kOk:
            if (passwordMatches(ctx.settings.password, dlg.text(query::kPassword))) {
                dlg.end(1);
                return;
            }
            // The dialog stays open because end is not called; the emptied field takes the next
            // try.
            session::showWarning(ctx, kWrongPassword);
            dlg.setText(query::kPassword, "");
            dlg.setFocus(query::kPassword);
            return;
        case query::kProgramEnd:
            dlg.end(0);
            return;
        case query::kHelp:
            session::showHelp(ctx, kQueryHelp);
            return;
        }
    });
    return code == 1;
}

int runPasswordDialog(session::Context& ctx)
{
    // Read once before the dialog opens, so that labels, checks and help page agree for as long as
    // it is open. Any code other than 401 defines.
    const bool changeMode = ctx.currentFunction == kChangeMode;
    return ctx.host.runDialog(resources::passwordDialog(), [&ctx, changeMode](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            initPasswordDialog(dlg, changeMode);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kPasswordFrame);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.control == ids::kSet)
                onPasswordSet(ctx, dlg, changeMode);
            else if (e.control == ids::kHelp)
                session::showHelp(ctx, changeMode ? kChangeHelp : kQueryHelp);
            else if (e.control == ids::kBack)
                dlg.end(0);
            return;
        }
    });
}

void installStandardPassword(session::Context& ctx)
{
    const std::string& standard = ctx.standardPassword;
    std::string text(resources::stringText(kStandardPasswordSet));
    // The placeholder is 8 characters long with its brackets, which is the count replaced; a
    // standard password of abc appears as abc in angle brackets. A text without the placeholder is
    // shown unchanged.
    if (const auto at = text.find("<TAVRIN>"); at != std::string::npos)
        text.replace(at, 8, "<" + standard + ">");
    session::showInfoText(ctx, text, kStandardPasswordSet);
    if (const auto hashed = hashPassword(standard)) {
        storePassword(ctx, *hashed);
        session::writeSetting(ctx, session::SettingGroup::Password);
    }
}

}  // namespace shell
