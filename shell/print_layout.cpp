/*
 * Runs the dialog for print layout and fonts. It works on one sample font: a change to the face,
 * size or style controls rebuilds the sample, and a role button copies it into the session
 * settings at once. The layout numbers and the letter format instead stay in their combo boxes
 * until everything is saved. Saving takes them over, writes the PrintLayout group and ends with 1,
 * while Back and closing the window end with 0. The list of faces is filtered and sorted first,
 * then kept in the session context.
 */
#include "shell/print_layout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "resources/dialogs/drumenu.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/write_setting.h"
#include "store/cp1252.h"

namespace shell {

using resources::OwnText;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using platform::FontSpec;
namespace ids = resources::drumenu;

constexpr int kSettingsChanged = 601;
constexpr int kStandardFontsSet = 603;
constexpr int kSettingsUnchanged = 604;
constexpr int kPrintLayoutHelp = 90;
constexpr int kPrintLayoutFrame = 3;
constexpr int kBandHeight = 25;
constexpr std::size_t kMaxFaceBytes = 23;   // a font record's face field less its zero byte
constexpr std::string_view kStandardFace = "Roman";

// The choices of a combo box: the numbers first ... last, ascending.
struct NumberChoice {
    ControlId combo;
    int first;
    int last;
};

constexpr NumberChoice kLayoutChoices[] = {{ids::kPrintLines, 20, 99},  {ids::kLeftMargin, 0, 100},
                                           {ids::kTopMargin, 0, 100},   {ids::kLabelCount, 1, 500},
                                           {ids::kLabelLength, 5, 100}};
// onInit picks these by index 0, 1 and 2 for height, width and weight, so their order is fixed.
constexpr NumberChoice kSizeChoices[] = {{ids::kHeight, 4, 30}, {ids::kWidth, 4, 30}, {ids::kWeight, 1, 999}};
// The sample starts with these, whatever the roles hold.
constexpr int kSampleHeight = 12, kSampleWidth = 10, kSampleWeight = 400;

// Returns a reference, so the same lookup serves reading in onInit and writing in onSaveAll.
// kLabelLength has no case of its own: a further combo in kLayoutChoices without a case would read
// and overwrite labelLength.
std::int16_t& layoutSetting(session::Settings& settings, ControlId combo)
{
    switch (combo) {
    case ids::kPrintLines: return settings.printLines;
    case ids::kLeftMargin: return settings.leftMargin;
    case ids::kTopMargin: return settings.topMargin;
    case ids::kLabelCount: return settings.labelCount;
    default: return settings.labelLength;
    }
}

FontSpec fontSpec(const session::PrintFont& font)
{
    return {font.face, font.height, font.width, font.weight, font.italic != 0, font.underline != 0};
}

// The reverse of fontSpec. The size lists of the dialog end at 30 and 999, well within the 16 bits
// of the casts.
session::PrintFont printFont(const FontSpec& font)
{
    return {font.face,
            static_cast<std::int16_t>(font.height),
            static_cast<std::int16_t>(font.width),
            static_cast<std::int16_t>(font.weight),
            static_cast<std::int16_t>(font.italic ? 1 : 0),
            static_cast<std::int16_t>(font.underline ? 1 : 0)};
}

// The length counts in cp1252 bytes, so a name of 23 umlauts still fits although it takes 46 bytes
// in UTF-8. An empty name and one that cp1252 cannot express are refused.
bool fitsFontRecord(const std::string& face)
{
    const auto bytes = store::utf8ToCp1252(face);
    return bytes && !bytes->empty() && bytes->size() <= kMaxFaceBytes;
}

// Listed once per run: enumerating the installed fonts is slow on some desktops.
const std::vector<std::string>& offeredFaces(session::Context& ctx)
{
    if (!ctx.printFaces)
        ctx.printFaces = printableFaces(ctx.host.fontFaces());
    return *ctx.printFaces;
}

void fillNumbers(Dialog& dlg, const NumberChoice& choice)
{
    for (int n = choice.first; n <= choice.last; ++n)
        dlg.listAdd(choice.combo, std::to_string(n));
}

// A value outside the choices leaves the combo box without a selection.
void selectNumber(Dialog& dlg, const NumberChoice& choice, int value)
{
    // Entries rise by one from first, so the position is the value less first: with 20 as first,
    // 65 is entry 45.
    dlg.listSelect(choice.combo, value >= choice.first && value <= choice.last ? value - choice.first : -1);
}

// The number a combo box shows; 0 without a selection.
int shownNumber(const Dialog& dlg, ControlId combo)
{
    const std::string text = dlg.text(combo);
    int value = 0;
    // On text without a number from_chars leaves value alone, which is where the 0 comes from.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Button and font share an index, so kRoleButton and printFonts must keep the same order, and
// printFonts needs at least as many entries.
void showRoleFonts(const session::Context& ctx, Dialog& dlg)
{
    for (std::size_t role = 0; role < ids::kRoleButton.size(); ++role)
        dlg.setFont(ids::kRoleButton[role], fontSpec(ctx.settings.printFonts[role]));
}

void onInit(session::Context& ctx, Dialog& dlg, FontSpec& sample)
{
    for (const auto& face : offeredFaces(ctx))
        dlg.listAdd(ids::kFaces, face);
    for (const auto& choice : kLayoutChoices) {
        fillNumbers(dlg, choice);
        // Selection goes by position, so the list has to be filled first.
        selectNumber(dlg, choice, layoutSetting(ctx.settings, choice.combo));
    }
    dlg.listAdd(ids::kLetterFormat, "C4");
    dlg.listAdd(ids::kLetterFormat, "A5");
    const int letterFormat = ctx.settings.letterFormat;
    // The setting is the list position itself, 0 for C4 and 1 for A5; other values select nothing.
    dlg.listSelect(ids::kLetterFormat, letterFormat == 0 || letterFormat == 1 ? letterFormat : -1);
    for (const auto& choice : kSizeChoices)
        fillNumbers(dlg, choice);
    selectNumber(dlg, kSizeChoices[0], kSampleHeight);
    selectNumber(dlg, kSizeChoices[1], kSampleWidth);
    selectNumber(dlg, kSizeChoices[2], kSampleWeight);

    // Set in full even when there is no face to list; the empty face then keeps assignRole from
    // storing the sample.
    sample = FontSpec{"", kSampleHeight, kSampleWidth, kSampleWeight, false, false};
    if (dlg.listCount(ids::kFaces) > 0) {
        dlg.listSelect(ids::kFaces, 0);
        sample.face = dlg.listText(ids::kFaces, 0);
        dlg.setFont(ids::kSample, sample);
    }
    showRoleFonts(ctx, dlg);
}

// Without a face there is no font to make, and the sample stays as it was.
void onSampleChange(Dialog& dlg, FontSpec& sample)
{
    const auto face = dlg.listSelection(ids::kFaces);
    if (!face)
        return;
    sample = FontSpec{dlg.listText(ids::kFaces, *face), shownNumber(dlg, ids::kHeight), shownNumber(dlg, ids::kWidth),
                      shownNumber(dlg, ids::kWeight), dlg.isChecked(ids::kItalic), dlg.isChecked(ids::kUnderline)};
    dlg.setFont(ids::kSample, sample);
}

// The role's font holds for every later print of this run; only "Alles &Sichern" stores it.
void assignRole(session::Context& ctx, Dialog& dlg, std::size_t role, const FontSpec& sample)
{
    if (sample.face.empty())
        return;
    ctx.settings.printFonts[role] = printFont(sample);
    dlg.setFont(ids::kRoleButton[role], sample);
}

void onStandardFonts(session::Context& ctx, Dialog& dlg)
{
    // Replaces the fonts of all roles in memory; writing them is left to onSaveAll.
    ctx.settings.printFonts = ctx.defaultPrintFonts;
    showRoleFonts(ctx, dlg);
    dlg.repaint();
    session::showInfo(ctx, kStandardFontsSet);
}

// A failed write shows 905 inside writeSetting; the values still hold for this run.
void onSaveAll(session::Context& ctx, Dialog& dlg)
{
    // writeSetting is given no values, only the context and the group, so the combo boxes are read
    // into the settings first.
    for (const auto& choice : kLayoutChoices)
        layoutSetting(ctx.settings, choice.combo) = static_cast<std::int16_t>(shownNumber(dlg, choice.combo));
    ctx.settings.letterFormat = dlg.text(ids::kLetterFormat).starts_with("C4") ? 0 : 1;
    session::writeSetting(ctx, session::SettingGroup::PrintLayout);
    session::showInfo(ctx, kSettingsChanged);
    dlg.end(1);
}

void onBack(session::Context& ctx, Dialog& dlg)
{
    session::showInfo(ctx, kSettingsUnchanged);
    dlg.end(0);
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const auto client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kPrintLayoutFrame);
    session::drawHeaderBand(surface, client, kBandHeight);
    session::drawLabel(surface, ownText(OwnText::PrintSettingsBand), client.left + 5,
                       client.top + 5, 13, false, platform::Align::Left);
}

// The position found here is also the index into printFonts. A control that stands for no role
// gives nothing, and onCommand goes on to its other cases.
std::optional<std::size_t> roleOf(ControlId button)
{
    const auto at = std::ranges::find(ids::kRoleButton, button);
    if (at == ids::kRoleButton.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - ids::kRoleButton.begin());
}

bool isSampleControl(ControlId id)
{
    return id == ids::kFaces || id == ids::kHeight || id == ids::kWidth || id == ids::kWeight ||
           id == ids::kItalic || id == ids::kUnderline;
}

void onCommand(session::Context& ctx, Dialog& dlg, const DialogEvent& e, FontSpec& sample)
{
    if (isSampleControl(e.control)) {
        onSampleChange(dlg, sample);
    } else if (const auto role = roleOf(e.control)) {
        assignRole(ctx, dlg, *role, sample);
    } else if (e.control == ids::kStandardFonts) {
        onStandardFonts(ctx, dlg);
    } else if (e.control == ids::kSaveAll) {
        onSaveAll(ctx, dlg);
    } else if (e.control == ids::kHelp) {
        session::showHelp(ctx, kPrintLayoutHelp);
    } else if (e.control == ids::kBack) {
        onBack(ctx, dlg);
    }
}

}  // namespace

// The standard face is added before filtering and sorting, so it is offered even when the system
// lists no fonts, and a second Roman is dropped. unique removes neighbours only: without the byte
// order among ties, Arial, arial, Arial could stay in that order and keep the duplicate. Names
// that differ in case both stay.
std::vector<std::string> printableFaces(std::vector<std::string> installed)
{
    installed.emplace_back(kStandardFace);
    std::erase_if(installed, [](const std::string& face) { return !fitsFontRecord(face); });
    // Ties of the case-blind order are broken by bytes, so equal names meet and go.
    std::ranges::sort(installed, [](const std::string& a, const std::string& b) {
        return platform::sortedListLess(a, b) || (!platform::sortedListLess(b, a) && a < b);
    });
    installed.erase(std::unique(installed.begin(), installed.end()), installed.end());
    return installed;
}

int runPrintLayoutDialog(session::Context& ctx)
{
    FontSpec sample;
    // The sample is captured by reference, so what one event changes is there for the next. It
    // lives in this function because it must outlast the single calls of the handler.
    return ctx.host.runDialog(resources::drumenuDialog(), [&ctx, &sample](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            onInit(ctx, dlg, sample);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            onBack(ctx, dlg);
            return;
        case EventKind::Command:
            onCommand(ctx, dlg, e, sample);
            return;
        }
    });
}

}  // namespace shell
