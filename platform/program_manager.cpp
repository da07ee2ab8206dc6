/*
 * Turns group commands into freedesktop menu files: a group becomes a .directory file and a merged
 * .menu file, an item becomes a .desktop file and, given a square PNG, an icon. createGroup stores
 * the group in m_group and addItem files its item there, so CreateGroup has to run before AddItem
 * on the same object. The .menu file doubles as the record of what a group holds: menuEntries
 * reads it back before each rewrite, and removeInstallation picks its entries from it. Entry names
 * carry a hash of the program's folder, which tells installations apart.
 */
#include "platform/program_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "store/files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Only groupHolds stops at this many bytes; menuEntries reads the whole file.
constexpr std::size_t kGroupFileSearched = 32768;

// Plain ranges instead of std::isalnum, so the bytes of a non-ASCII UTF-8 letter never count,
// whatever the locale.
bool isAsciiAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string fileKey(std::string_view group) { return "setup-" + lower(ProgramManager::groupFileName(group)); }

// The program file's name as it may stand in an entry's name.
std::string programPart(std::string_view program)
{
    std::string name;
    for (const char c : fs::path(std::string(program)).filename().string())
        if (isAsciiAlnum(c) || c == '-' || c == '_')
            name += c;
    if (name.empty())
        name = "programm";
    return lower(name);
}

// Group "Zarvello 2" and program "/opt/z/Zarvello.exe" give "setup-zarvello-", the eight hex
// digits for "/opt/z", then "-zarvelloexe.desktop". sameItem and removeInstallation take names
// apart by this layout, so a change here has to be made there too.
std::string entryName(std::string_view group, std::string_view program)
{
    const fs::path folder = fs::path(std::string(program)).parent_path();
    return fileKey(group) + "-" + ProgramManager::installationKey(folder) + "-" + programPart(program) + ".desktop";
}

// Matches what installationKey prints: eight digits, letters in lower case.
bool isHexKey(std::string_view text)
{
    return text.size() == 8 && std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Whether `entry` is the same group's item of the same program from any installation, this
// layer's entries without an installation key included.
bool sameItem(std::string_view entry, std::string_view group, std::string_view program)
{
    const std::string head = fileKey(group) + "-";
    const std::string name = programPart(program) + ".desktop";
    if (entry == head + name)
        return true;
    const std::string tail = std::string("-") + name;
    // The exact length leaves room for just the eight key characters between head and tail. It
    // also keeps the two from overlapping and makes the substr below valid, so it is tested first.
    return entry.size() == head.size() + 8 + tail.size() && entry.starts_with(head) && entry.ends_with(tail) &&
           isHexKey(entry.substr(head.size(), 8));
}

std::string stem(std::string_view entry) { return std::string(entry.substr(0, entry.rfind('.'))); }

std::string xml(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Undoes xml in a single pass, so decoded text is not decoded again: "a&amp;lt;" becomes "a&lt;",
// not "a<".
std::string unXml(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // Without a closing ';' the entity is cut to the lone '&', which matches nothing and is
        // kept as text.
        const std::size_t end = text.find(';', i);
        const std::string_view entity = text.substr(i, end == std::string_view::npos ? 1 : end - i + 1);
        const char c = entity == "&amp;" ? '&' : entity == "&lt;" ? '<' : entity == "&gt;" ? '>'
                     : entity == "&quot;" ? '"' : entity == "&apos;" ? '\'' : '\0';
        if (c == '\0') {
            out += '&';
            continue;
        }
        out += c;
        i += entity.size() - 1;
    }
    return out;
}

// The entries named in a menu file this class wrote.
std::vector<std::string> menuEntries(const fs::path& menu)
{
    std::vector<std::string> entries;
    const auto bytes = store::readFileContents(menu);
    // A group whose menu file is missing or unreadable counts as having no entries.
    if (!bytes.ok())
        return entries;
    const std::string_view text(bytes->data(), bytes->size());
    constexpr std::string_view open = "<Filename>", close = "</Filename>";
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        if (end == std::string_view::npos)
            break;
        entries.push_back(unXml(text.substr(at, end - at)));
    }
    return entries;
}

store::Err writeText(const fs::path& file, const std::string& text)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return store::Err::WriteFailed;
    return store::replaceFileContents(file, text);
}

// The variable counts only when it holds an absolute path; unset, empty or relative, it gives way
// to the fallback below HOME.
fs::path homeFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && *value == '/')
        return value;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / fallback;
}

}  // namespace

std::string GroupCommand::text() const
{
    switch (kind) {
    case Kind::CreateGroup: return "[CreateGroup(" + group + ")]";
    case Kind::ShowGroup: return "[ShowGroup(" + group + ",1)]";
    case Kind::AddItem: {
        std::string line = program;
        for (const auto& argument : arguments)
            line += " " + argument;
        return "[AddItem(" + line + "," + title + ")]";
    }
    }
    return {};
}

// Escapes a value for one line of a .desktop file. Only the first blank needs "\s", because
// readers drop blanks after the '='; once the value starts with an escape, the blanks behind it
// survive.
std::string desktopString(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && i == 0)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

namespace {

// One quoted argument: inside the quotes '"', '`', '$' and '\' take a backslash; '%' is
// doubled, as field codes start with it.
std::string quotedArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

// Escapes in two layers, quoting first and string escapes second, the reverse of how a reader
// undoes them. The argument a$b is quoted as "a\$b" and stands in the file as "a\\$b"; 50% becomes
// "50%%".
std::string desktopExec(std::string_view program, const std::vector<std::string>& arguments)
{
    std::string exec;
    // GLib checks that the program exists before it turns "%%" back into "%", so it drops an
    // entry whose program path holds a "%". Such a path is handed to env, which GLib finds.
    if (program.find('%') != std::string_view::npos)
        exec = "env ";
    exec += quotedArgument(program);
    for (const auto& argument : arguments) {
        exec += ' ';
        exec += quotedArgument(argument);
    }
    return desktopString(exec);   // the string escapes come on top
}

// Reads the size from the fixed start of a PNG: signature in bytes 0 to 7, "IHDR" at 12, width at
// 16, height at 20, hence the minimum of 24 bytes. {0, 0} means not a PNG or a side outside 1 to
// 4096.
std::pair<int, int> pngSize(std::span<const char> bytes)
{
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || std::string_view(bytes.data(), 8) != kSignature ||
        std::string_view(bytes.data() + 12, 4) != "IHDR")
        return {0, 0};
    // Big-endian: the bytes 00 00 00 30 (hex) give 48. The cast to unsigned char keeps bytes from
    // 0x80 up from being sign-extended.
    const auto big = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t width = big(16), height = big(20);
    if (width == 0 || height == 0 || width > 4096 || height > 4096)
        return {0, 0};
    return {static_cast<int>(width), static_cast<int>(height)};
}

ProgramManager::ProgramManager(fs::path dataHome, fs::path configHome)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome))
{
}

ProgramManager ProgramManager::forUser()
{
    return ProgramManager(homeFolder("XDG_DATA_HOME", ".local/share"), homeFolder("XDG_CONFIG_HOME", ".config"));
}

// Keeps at most eight ASCII letters and digits: "Menü Druck 2" becomes "MenDruck". Groups that
// agree in these, apart from case, share the same files, as fileKey lowers the result.
std::string ProgramManager::groupFileName(std::string_view group)
{
    std::string name;
    for (const char c : group)
        if (isAsciiAlnum(c))
            name += c;
    return name.substr(0, 8);
}

std::string ProgramManager::installationKey(const fs::path& folder)
{
    std::error_code ec;
    // Resolves symbolic links, so different paths to one folder give the same key; parts that do
    // not exist are allowed, so a folder already deleted still has a key.
    fs::path real = fs::weakly_canonical(folder, ec);
    if (ec)
        real = folder.lexically_normal();
    std::uint32_t hash = 2166136261u;   // FNV-1a
    for (const char c : real.string())
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[9];
    // Padded with zeros to eight digits, the fixed width that sameItem counts on; the ninth char
    // is the terminator.
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

fs::path ProgramManager::directoryFile(std::string_view group) const
{
    return m_dataHome / "desktop-directories" / (fileKey(group) + ".directory");
}

fs::path ProgramManager::groupFile(std::string_view group) const
{
    return m_configHome / "menus" / "applications-merged" / (fileKey(group) + ".menu");
}

fs::path ProgramManager::itemFile(std::string_view group, std::string_view program) const
{
    return m_dataHome / "applications" / entryName(group, program);
}

bool ProgramManager::groupHolds(std::string_view group, std::string_view program) const
{
    const auto bytes = store::readFileContents(groupFile(group));
    if (!bytes.ok())
        return false;
    // The view points into bytes, which therefore has to outlive the search.
    const std::string_view text(bytes->data(), std::min(bytes->size(), kGroupFileSearched));
    return text.find(xml(entryName(group, program))) != std::string_view::npos;
}

store::Err ProgramManager::execute(const GroupCommand& command)
{
    switch (command.kind) {
    case GroupCommand::Kind::CreateGroup: return createGroup(command.group);
    case GroupCommand::Kind::ShowGroup: return store::Err::Ok;   // the desktop shows its menu itself
    case GroupCommand::Kind::AddItem: return addItem(command);
    }
    return store::Err::Ok;
}

// Can be repeated for an existing group: the entries read from the old menu file are written back,
// so only the heading files are renewed. The group stays the target of later addItem calls.
store::Err ProgramManager::createGroup(const std::string& group)
{
    m_group = group;
    const std::string directory = "[Desktop Entry]\nType=Directory\nName=" + desktopString(group) + "\n";
    if (const auto err = writeText(directoryFile(group), directory); err != store::Err::Ok)
        return err;
    return writeMenu(group, menuEntries(groupFile(group)));
}

store::Err ProgramManager::addItem(const GroupCommand& command)
{
    const std::string name = entryName(m_group, command.program);
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + desktopString(command.title) +
                        "\nExec=" + desktopExec(command.program, command.arguments) + "\n";
    if (!command.icon.empty()) {
        const auto png = store::readFileContents(command.icon);
        const auto [width, height] = png.ok() ? pngSize(*png) : std::pair{0, 0};
        // The icon folder is named after one size, so only a square picture fits. A missing,
        // unreadable or unsuitable icon leaves the item without an Icon line and is no error, but
        // a failed write of a good one is.
        if (width > 0 && width == height) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            const fs::path file = m_dataHome / "icons" / "hicolor" / size / "apps" / (stem(name) + ".png");
            if (const auto err = writeText(file, std::string(png->begin(), png->end())); err != store::Err::Ok)
                return err;
            entry += "Icon=" + stem(name) + "\n";
        }
    }
    entry += "Terminal=false\n";
    if (const auto err = writeText(m_dataHome / "applications" / name, entry); err != store::Err::Ok)
        return err;
    std::vector<std::string> entries;
    std::vector<std::string> replaced;
    for (auto& existing : menuEntries(groupFile(m_group))) {
        // sameItem is true for the new name as well, hence the extra test: the new name must not
        // land in replaced, or its fresh files would be deleted below. Dropped here, it is
        // appended once at the end, so adding an item twice leaves one entry.
        if (existing != name && sameItem(existing, m_group, command.program))
            replaced.push_back(std::move(existing));
        else if (existing != name)
            entries.push_back(std::move(existing));
    }
    entries.push_back(name);
    // The menu is switched to the new entry before the old files go. If this write fails, the
    // replaced entries still have their files.
    if (const auto err = writeMenu(m_group, entries); err != store::Err::Ok)
        return err;
    for (const auto& old : replaced)
        removeEntry(old);
    return store::Err::Ok;
}

void ProgramManager::removeEntry(const std::string& entry) const
{
    std::error_code ec;
    fs::remove(m_dataHome / "applications" / entry, ec);
    const fs::path icons = m_dataHome / "icons" / "hicolor";
    for (fs::directory_iterator it(icons, ec), end; !ec && it != end; it.increment(ec)) {
        // Has its own error code, as the loop ends once ec is set; a failed removal in one size
        // folder must not spare the icons in the others.
        std::error_code gone;
        fs::remove(it->path() / "apps" / (stem(entry) + ".png"), gone);
    }
}

// Removes the items whose names carry this folder's key and leaves other installations and entries
// without a key alone. Finding none is success and changes nothing.
store::Err ProgramManager::removeInstallation(std::string_view group, const fs::path& folder)
{
    const std::string head = fileKey(group) + "-" + installationKey(folder) + "-";
    std::vector<std::string> kept;
    std::vector<std::string> removed;
    for (auto& entry : menuEntries(groupFile(group)))
        (entry.starts_with(head) ? removed : kept).push_back(std::move(entry));
    if (removed.empty())
        return store::Err::Ok;
    std::error_code ec;
    if (kept.empty()) {
        // The menu file must really go, and a false return counts as failure too; what becomes of
        // the .directory file afterwards does not affect the result.
        if (!fs::remove(groupFile(group), ec) || ec)
            return store::Err::WriteFailed;
        fs::remove(directoryFile(group), ec);
    } else if (const auto err = writeMenu(std::string(group), kept); err != store::Err::Ok) {
        return err;
    }
    for (const auto& entry : removed)
        removeEntry(entry);
    return store::Err::Ok;
}

store::Err ProgramManager::writeMenu(const std::string& group, const std::vector<std::string>& entries) const
{
    // The Directory name has to match directoryFile, and the Filename tags have to stay as
    // menuEntries searches for them, or the next rewrite would lose the group's entries.
    std::string menu = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + xml(group) + "</Name>\n"
                       "    <Directory>" + xml(fileKey(group)) + ".directory</Directory>\n    <Include>\n";
    for (const auto& entry : entries)
        menu += "      <Filename>" + xml(entry) + "</Filename>\n";
    menu += "    </Include>\n  </Menu>\n</Menu>\n";
    return writeText(groupFile(group), menu);
}

}  // namespace platform
