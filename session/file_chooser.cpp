/*
 * Runs one dialog for choosing either a file or a folder; both public functions call choose and
 * differ only in the foldersOnly flag. The state of a run is a Chooser local to choose. enter
 * reads a folder and refills the list; a double click in the list leads to openEntry and the open
 * button to open, and these either enter another folder or set chosen and end the dialog. Nothing
 * else sets chosen, so going back or closing returns nullopt.
 */
#include "session/file_chooser.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/host.h"
#include "resources/dialogs/dateiwahl.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"

namespace session {

namespace {

namespace fs = std::filesystem;
namespace d = resources::dateiwahl;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownString;

struct Entry {
    enum class Kind { Parent, Folder, File } kind;
    std::string name;
};

// The list lines are added in the order of entries, so a line number from the dialog is used as an
// index into entries. chosen stays empty until the user has decided.
struct Chooser {
    bool foldersOnly = false;
    fs::path folder;
    std::vector<Entry> entries;
    std::optional<fs::path> chosen;
};

// Changes only A to Z: the bytes of UTF-8 umlauts stay as they are, so a name starting with Ä
// sorts after those starting with z.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

fs::path homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/");
}

// Folders first, then files, each without regard to case; hidden ones are left out.
bool readFolder(const fs::path& folder, std::vector<Entry>& entries, bool foldersOnly)
{
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return false;
    std::vector<Entry> folders;
    std::vector<Entry> files;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            return false;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // An entry whose kind cannot be read, such as a dangling link, answers false to both
        // questions and is left out without failing the whole folder.
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back({Entry::Kind::Folder, name});
        else if (!foldersOnly && it->is_regular_file(kind))
            files.push_back({Entry::Kind::File, name});
    }
    const auto byName = [](const Entry& a, const Entry& b) { return lower(a.name) < lower(b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries.clear();
    // The root folder has no relative path, so "/" gets no line leading upwards.
    if (folder.has_relative_path())
        entries.push_back({Entry::Kind::Parent, ".."});
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return true;
}

std::string lineOf(const Entry& entry)
{
    return entry.kind == Entry::Kind::File ? entry.name : "[" + entry.name + "]";
}

// Shows `folder`; an unreadable one is reported (when asked to) and the shown one stays. No
// line is selected, so Enter in the empty name field opens nothing by surprise.
bool enter(Context& ctx, Dialog& dlg, Chooser& chooser, const fs::path& folder, bool report = true)
{
    // Filled apart from chooser.entries, so a folder that cannot be read leaves the shown list,
    // its entries and the folder path as they were.
    std::vector<Entry> entries;
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(folder, error);
    if (error || !readFolder(canonical, entries, chooser.foldersOnly)) {
        if (report)
            showWarningText(ctx, ownString(OwnText::FolderUnreadable) + folder.string());
        return false;
    }
    chooser.folder = canonical;
    chooser.entries = std::move(entries);
    dlg.listClear(d::kEntries);
    for (const Entry& entry : chooser.entries)
        dlg.listAdd(d::kEntries, lineOf(entry));
    dlg.setText(d::kFolder, chooser.folder.string());
    dlg.setText(d::kName, "");
    return true;
}

const Entry* selected(const Dialog& dlg, const Chooser& chooser)
{
    const auto line = dlg.listSelection(d::kEntries);
    if (!line || *line < 0 || static_cast<std::size_t>(*line) >= chooser.entries.size())
        return nullptr;
    return &chooser.entries[static_cast<std::size_t>(*line)];
}

// entry lies in chooser.entries, which enter replaces, so it must not be used after that call; the
// new path is built before.
void openEntry(Context& ctx, Dialog& dlg, Chooser& chooser, const Entry& entry)
{
    if (entry.kind == Entry::Kind::Parent)
        enter(ctx, dlg, chooser, chooser.folder.parent_path());
    else if (entry.kind == Entry::Kind::Folder)
        enter(ctx, dlg, chooser, chooser.folder / entry.name);
    else {
        chooser.chosen = chooser.folder / entry.name;
        dlg.end(1);
    }
}

// A typed name is taken in the folder shown, a typed path as it is; a folder is entered.
void open(Context& ctx, Dialog& dlg, Chooser& chooser)
{
    const std::string name = dlg.text(d::kName);
    // In folder mode an empty name means the folder shown, whatever is marked in the list.
    if (name.empty() && chooser.foldersOnly) {
        chooser.chosen = chooser.folder;
        dlg.end(1);
        return;
    }
    if (name.empty()) {
        // In file mode marking a folder empties the name field, so the open button arrives here
        // and enters the marked folder.
        if (const Entry* entry = selected(dlg, chooser))
            openEntry(ctx, dlg, chooser, *entry);
        return;
    }
    const fs::path typed(name);
    // With /home/a shown, "b/c.txt" becomes /home/a/b/c.txt, while "/tmp/c.txt" is taken
    // unchanged.
    const fs::path target = typed.is_absolute() ? typed : chooser.folder / typed;
    std::error_code error;
    if (fs::is_directory(target, error)) {
        enter(ctx, dlg, chooser, target);
        return;
    }
    // A folder was dealt with above, so in folder mode whatever is left is refused, even an
    // existing file.
    if (chooser.foldersOnly || !fs::is_regular_file(target, error)) {
        showWarningText(ctx, ownString(chooser.foldersOnly ? OwnText::FolderMissing : OwnText::FileMissing) + name);
        dlg.setFocus(d::kName);
        return;
    }
    chooser.chosen = target;
    dlg.end(1);
}

// In folder mode the name of a marked line goes into the name field. For the parent line that is
// "..", which open joins to the folder shown and enter resolves: /home/a/.. becomes /home.
std::string nameOf(const Entry& entry)
{
    switch (entry.kind) {
    case Entry::Kind::File: return entry.name;
    case Entry::Kind::Folder: return entry.name;
    case Entry::Kind::Parent: return "..";
    }
    return {};
}

std::optional<fs::path> choose(Context& ctx, const fs::path& folder, int helpTopic, bool foldersOnly)
{
    Chooser chooser;
    chooser.foldersOnly = foldersOnly;
    ctx.host.runDialog(resources::dateiwahlDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            if (foldersOnly) {
                dlg.setTitle(ownString(OwnText::SepaChooseFolderTitle));
                dlg.setText(d::kOpen, ownString(OwnText::SepaChooseFolderButton));
            }
            // The first attempt makes no report: an unreadable start folder just leads to the home
            // folder, and only a failure there is shown.
            if (folder.empty() || !enter(ctx, dlg, chooser, folder, false))
                enter(ctx, dlg, chooser, homeFolder());
            dlg.setFocus(d::kName);
            return;
        case EventKind::Paint:
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.control == d::kEntries) {
                const Entry* entry = selected(dlg, chooser);
                if (!entry)
                    return;
                if (e.notify == platform::Notify::SelChange && foldersOnly)
                    dlg.setText(d::kName, nameOf(*entry));
                else if (e.notify == platform::Notify::SelChange)
                    dlg.setText(d::kName, entry->kind == Entry::Kind::File ? entry->name : std::string());
                else if (e.notify == platform::Notify::DoubleClicked)
                    openEntry(ctx, dlg, chooser, *entry);
                return;
            }
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == d::kOpen)
                open(ctx, dlg, chooser);
            else if (e.control == d::kHelp)
                showHelp(ctx, helpTopic);
            else if (e.control == d::kBack)
                dlg.end(0);
            return;
        }
    });
    return chooser.chosen;
}

}  // namespace

std::optional<fs::path> chooseFile(Context& ctx, const fs::path& folder, int helpTopic)
{
    return choose(ctx, folder, helpTopic, false);
}

std::optional<fs::path> chooseFolder(Context& ctx, const fs::path& folder, int helpTopic)
{
    return choose(ctx, folder, helpTopic, true);
}

}  // namespace session
