#pragma once

#include <string_view>

#include "resources/own_texts.h"

namespace session {

struct Context;

inline constexpr std::string_view kWarningCaption = resources::ownText(resources::OwnText::WarningCaption);
inline constexpr std::string_view kInfoCaption = resources::ownText(resources::OwnText::InfoCaption);
inline constexpr std::string_view kQuestionCaption = resources::ownText(resources::OwnText::QuestionCaption);

// Message boxes by string-table number, system-modal, with the program's three captions.
void showWarning(Context& ctx, int id);
void showInfo(Context& ctx, int id);
// True only for OK.
bool askOkCancel(Context& ctx, int id);
// An input error shown with the information icon (an impossible date), same caption as showWarning.
void showWarningWithInformationIcon(Context& ctx, int id);
// A success report: shown with showInfo only while confirmations are switched on.
void confirm(Context& ctx, int id);
// Composed texts in the manner of showWarning and showInfo; id names the message they
// stand for, if any.
void showWarningText(Context& ctx, std::string_view text, int id = 0);
void showInfoText(Context& ctx, std::string_view text, int id = 0);

// Opens the help file at a context number; 902 when the viewer cannot show it.
void showHelp(Context& ctx, int context);
void showHelpContents(Context& ctx);

}  // namespace session
