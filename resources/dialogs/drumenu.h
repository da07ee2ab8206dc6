/*
 * Names the controls of the print layout dialog, so that the template and the code that handles
 * the dialog use the same numbers. The numbers have gaps and follow neither the screen order nor
 * the role order, so nothing may be computed from them; kRoleButton gives the way from a font role
 * to its button.
 */
#pragma once

#include <array>

#include "platform/dialog_template.h"

namespace resources {

namespace drumenu {
inline constexpr platform::ControlId kBack = 2;
// Belongs to role 4, the last one, although it is the lowest of the five role button ids.
inline constexpr platform::ControlId kLabelFont = 101;
inline constexpr platform::ControlId kPrintLines = 107;
inline constexpr platform::ControlId kLabelCount = 109;
inline constexpr platform::ControlId kNormalFont = 110;
inline constexpr platform::ControlId kLeftMargin = 111;
inline constexpr platform::ControlId kHeadingFont = 112;
inline constexpr platform::ControlId kSubHeadingFont = 113;
inline constexpr platform::ControlId kCoordinatesFont = 115;
inline constexpr platform::ControlId kUnderline = 119;
inline constexpr platform::ControlId kItalic = 120;
inline constexpr platform::ControlId kHeight = 121;
inline constexpr platform::ControlId kWidth = 122;
inline constexpr platform::ControlId kWeight = 123;
// A static text with an id of its own, unlike the plain labels, which share -1.
inline constexpr platform::ControlId kSample = 125;
inline constexpr platform::ControlId kFaces = 126;
inline constexpr platform::ControlId kSaveAll = 128;
inline constexpr platform::ControlId kHelp = 130;
inline constexpr platform::ControlId kLabelLength = 131;
inline constexpr platform::ControlId kTopMargin = 133;
inline constexpr platform::ControlId kLetterFormat = 137;
inline constexpr platform::ControlId kStandardFonts = 138;

// The button of each print font role 0 ... 4.
inline constexpr std::array<platform::ControlId, 5> kRoleButton{kNormalFont, kHeadingFont, kSubHeadingFont,
                                                                kCoordinatesFont, kLabelFont};
}  // namespace drumenu

// The print layout: page and label settings, and the fonts of the five print roles.
const platform::DialogTemplate& drumenuDialog();

}  // namespace resources
