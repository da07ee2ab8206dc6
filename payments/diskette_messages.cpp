/*
 * Holds the message boxes of the diskette dialogs: askWith fills a request for the host and
 * returns the button pressed, and showWriteFailure picks the warning for a failed write.
 */
#include "payments/diskette_messages.h"

#include <string>

#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"

namespace payments {

platform::Button askWith(session::Context& ctx, int id, std::string_view text, platform::Icon icon,
                         platform::Buttons buttons, std::string_view caption)
{
    platform::MessageBoxRequest request;
    request.text = std::string(text);
    request.caption = std::string(caption);
    request.icon = icon;
    request.buttons = buttons;
    request.systemModal = true;
    request.messageId = id;
    return ctx.host.messageBox(request);
}

void showWriteFailure(session::Context& ctx, store::Err err)
{
    using resources::OwnText;
    // Full means here that the sums have grown too large; any other error is reported as an
    // unwritable diskette.
    session::showWarningText(ctx, resources::ownText(err == store::Err::Full ? OwnText::DisketteSumsTooLarge
                                                                             : OwnText::DisketteUnwritable));
}

}  // namespace payments
