/*
 * Turns message numbers or composed texts into system-modal message boxes and opens the help file.
 * The message functions all end in show, which fills in one request for the host; they differ in
 * text source, caption, icon and buttons. A help call that fails is itself reported through
 * showWarning.
 */
#include "session/messages.h"

#include <string>

#include "platform/host.h"
#include "resources/string_table.h"
#include "session/context.h"

namespace session {

namespace {

constexpr int kHelpViewerFailed = 902;
constexpr std::size_t kMaxMessageLength = 250;

platform::Button show(Context& ctx, int id, std::string_view text, std::string_view caption, platform::Icon icon,
                      platform::Buttons buttons)
{
    platform::MessageBoxRequest request;
    request.text = std::string(text.substr(0, kMaxMessageLength));
    request.caption = std::string(caption);
    request.icon = icon;
    request.buttons = buttons;
    request.systemModal = true;
    request.messageId = id;
    return ctx.host.messageBox(request);
}

}  // namespace

void showWarning(Context& ctx, int id)
{
    show(ctx, id, resources::stringText(id), kWarningCaption, platform::Icon::Exclamation, platform::Buttons::Ok);
}

void showInfo(Context& ctx, int id)
{
    show(ctx, id, resources::stringText(id), kInfoCaption, platform::Icon::Information, platform::Buttons::Ok);
}

void showWarningWithInformationIcon(Context& ctx, int id)
{
    show(ctx, id, resources::stringText(id), kWarningCaption, platform::Icon::Information, platform::Buttons::Ok);
}

bool askOkCancel(Context& ctx, int id)
{
    return show(ctx, id, resources::stringText(id), kQuestionCaption, platform::Icon::Question,
                platform::Buttons::OkCancel) == platform::Button::Ok;
}

void confirm(Context& ctx, int id)
{
    // With confirmations off nothing is shown, so a caller cannot rely on the user having seen the
    // report.
    if (ctx.settings.showConfirmations != 0)
        showInfo(ctx, id);
}

// id only labels the request here; the text shown is the caller's and is not looked up in the
// string table.
void showWarningText(Context& ctx, std::string_view text, int id)
{
    show(ctx, id, text, kWarningCaption, platform::Icon::Exclamation, platform::Buttons::Ok);
}

void showInfoText(Context& ctx, std::string_view text, int id)
{
    show(ctx, id, text, kInfoCaption, platform::Icon::Information, platform::Buttons::Ok);
}

void showHelp(Context& ctx, int context)
{
    // Stored before the call, so the number remains in ctx even when the viewer fails.
    ctx.helpContext = context;
    if (!ctx.host.helpContext(ctx.helpFile, context))
        showWarning(ctx, kHelpViewerFailed);
}

// Does not change ctx.helpContext, unlike showHelp.
void showHelpContents(Context& ctx)
{
    if (!ctx.host.helpContents(ctx.helpFile))
        showWarning(ctx, kHelpViewerFailed);
}

}  // namespace session
