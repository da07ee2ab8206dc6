#include "platform/program_manager.h"

#include <algorithm>
#include <cstdlib>

#include "store/files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kGroupFileSearched = 32768;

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

std::string entryName(std::string_view group, std::string_view program)
{
    std::string name;
    for (const char c : fs::path(std::string(program)).filename().string())
        if (isAsciiAlnum(c) || c == '-' || c == '_')
            name += c;
    if (name.empty())
        name = "programm";
    return fileKey(group) + "-" + lower(name) + ".desktop";
}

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

std::string unXml(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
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
    case Kind::AddItem: return "[AddItem(" + program + "," + title + ")]";
    }
    return {};
}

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

std::string desktopExec(std::string_view program)
{
    // One quoted argument: inside the quotes '"', '`', '$' and '\' take a backslash; '%' is
    // doubled, as field codes start with it. The string escapes come on top.
    std::string quoted = "\"";
    for (const char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return desktopString(quoted);
}

ProgramManager::ProgramManager(fs::path dataHome, fs::path configHome)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome))
{
}

ProgramManager ProgramManager::forUser()
{
    return ProgramManager(homeFolder("XDG_DATA_HOME", ".local/share"), homeFolder("XDG_CONFIG_HOME", ".config"));
}

std::string ProgramManager::groupFileName(std::string_view group)
{
    std::string name;
    for (const char c : group)
        if (isAsciiAlnum(c))
            name += c;
    return name.substr(0, 8);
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

store::Err ProgramManager::createGroup(const std::string& group)
{
    m_group = group;
    const std::string directory = "[Desktop Entry]\nType=Directory\nName=" + desktopString(group) + "\n";
    if (const auto err = writeText(m_dataHome / "desktop-directories" / (fileKey(group) + ".directory"), directory);
        err != store::Err::Ok)
        return err;
    return writeMenu(group, menuEntries(groupFile(group)));
}

store::Err ProgramManager::addItem(const GroupCommand& command)
{
    const std::string entry = "[Desktop Entry]\nType=Application\nName=" + desktopString(command.title) +
                              "\nExec=" + desktopExec(command.program) + "\nTerminal=false\n";
    if (const auto err = writeText(itemFile(m_group, command.program), entry); err != store::Err::Ok)
        return err;
    auto entries = menuEntries(groupFile(m_group));
    const std::string name = entryName(m_group, command.program);
    if (std::ranges::find(entries, name) == entries.end())
        entries.push_back(name);
    return writeMenu(m_group, entries);
}

store::Err ProgramManager::writeMenu(const std::string& group, const std::vector<std::string>& entries) const
{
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
