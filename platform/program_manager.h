#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/result.h"

// Program Manager's group commands, carried out as a group of the desktop's application menu
// (freedesktop menu files):
//   <data home>/desktop-directories/setup-<file>.directory          the group's name
//   <data home>/applications/setup-<file>-<place>-<program>.desktop  one per item, Exec quoted
//   <data home>/icons/hicolor/<n>x<n>/apps/<entry>.png              an item's icon
//   <config home>/menus/applications-merged/setup-<file>.menu        the group and its items
// where <file> is the group-file name (letters and digits of the group name, at most 8,
// lower case), <place> the installation key of the item's folder and <program> the item's
// program file name in letters, digits, "-" and "_". The menu file is the group file: an item
// is in the group when its entry is named there.
//
// One installation per group and program is in the menu: an item added from another folder takes
// the place of the one of the same program name, so the menu starts the program installed last.

namespace platform {

struct GroupCommand {
    enum class Kind { CreateGroup, ShowGroup, AddItem };
    Kind kind = Kind::CreateGroup;
    std::string group;                    // CreateGroup, ShowGroup
    std::string program;                  // AddItem: the program file's path, started without a shell
    std::string title;                    // AddItem: the item's title in the group
    std::vector<std::string> arguments;   // AddItem: given to the program after its path
    std::filesystem::path icon;           // AddItem: a square PNG shown with the item; empty: none

    // The command text as Program Manager reads it: "[CreateGroup(name)]", "[ShowGroup(name,1)]",
    // "[AddItem(program arguments,title)]".
    std::string text() const;
};

class ProgramManager {
public:
    ProgramManager(std::filesystem::path dataHome, std::filesystem::path configHome);
    // $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults below the home folder.
    static ProgramManager forUser();

    // The group-file name of a group: its ASCII letters and digits, cut to 8 characters.
    static std::string groupFileName(std::string_view group);
    // Eight hex digits that tell installation folders apart (of the folder's real path).
    static std::string installationKey(const std::filesystem::path& folder);

    // AddItem and ShowGroup act on the group of the last CreateGroup. A group that exists keeps
    // its items. WriteFailed when a file of the menu cannot be written.
    store::Err execute(const GroupCommand& command);

    // Takes the items of the installation in `folder` out of the group, with their entries and
    // icons; the group goes when no item is left. Ok when nothing of it was there.
    store::Err removeInstallation(std::string_view group, const std::filesystem::path& folder);

    std::filesystem::path groupFile(std::string_view group) const;
    std::filesystem::path directoryFile(std::string_view group) const;
    std::filesystem::path itemFile(std::string_view group, std::string_view program) const;
    // Whether the first 32 768 bytes of the group file name the item's entry.
    bool groupHolds(std::string_view group, std::string_view program) const;

private:
    store::Err createGroup(const std::string& group);
    store::Err addItem(const GroupCommand& command);
    store::Err writeMenu(const std::string& group, const std::vector<std::string>& entries) const;
    // Removes an entry's file and its icons.
    void removeEntry(const std::string& entry) const;

    std::filesystem::path m_dataHome;
    std::filesystem::path m_configHome;
    std::string m_group;
};

// Desktop-entry value rules: the string escapes (backslash, newline, tab, CR, a leading blank)
// and an Exec value that starts exactly one program with exactly these arguments, whatever
// their text holds.
std::string desktopString(std::string_view value);
std::string desktopExec(std::string_view program, const std::vector<std::string>& arguments = {});

// Width and height of a PNG file's image; {0, 0} for anything else.
std::pair<int, int> pngSize(std::span<const char> bytes);

}  // namespace platform
