// settings_patch PROGRAM          fills the position table of the settings block in PROGRAM
// settings_patch --check PROGRAM  fails unless the table points at the block's own fields
// settings_patch --carry OLD NEW  puts the settings of the program file OLD into NEW; exit
//                                 status 3 when OLD has no settings block of this layout
//
// Runs after every link of the program. The program later patches its own file at these
// positions, so nothing may change the file after this step (see app/CMakeLists.txt).

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "session/settings_layout.h"
#include "tools/settings_patch/settings_patch.h"

namespace {

int fail(const std::string& file, const std::string& problem)
{
    std::fprintf(stderr, "settings_patch: %s: %s\n", file.c_str(), problem.c_str());
    return 1;
}

bool readFile(const std::string& file, std::vector<char>& bytes)
{
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

// Only the position table changes; the rest of the file is left as the linker wrote it.
bool writeTable(const std::string& file, const std::vector<char>& bytes, std::size_t block)
{
    const std::size_t at = block + session::settings_block::kSettingOffsets;
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(at));
    out.write(bytes.data() + at, static_cast<std::streamsize>(session::kSettingsFieldCount * 4));
    out.close();
    return !out.fail();
}

// Writes fields 1-25 of `fresh` into the file; nothing else of it changes.
bool writeFields(const std::string& file, const std::vector<char>& fresh, std::size_t at)
{
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(at));
    out.write(fresh.data() + at, static_cast<std::streamsize>(session::settings_block::kFieldsEnd));
    out.close();
    return !out.fail();
}

int carry(const std::string& oldFile, const std::string& newFile)
{
    std::vector<char> old;
    std::vector<char> fresh;
    if (!readFile(oldFile, old))
        return fail(oldFile, "cannot be read");
    if (!readFile(newFile, fresh))
        return fail(newFile, "cannot be read");
    switch (settings_patch::carrySettings(old, fresh)) {
    case settings_patch::Carry::NotAProgram:
        return fail(newFile, "holds no settings block of this layout");
    case settings_patch::Carry::UnknownLayout:
        return 3;
    case settings_patch::Carry::Carried:
        break;
    }
    if (!writeFields(newFile, fresh, *settings_patch::settingsFieldsPosition(fresh)))
        return fail(newFile, "cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string_view(argv[1]) == "--carry")
        return carry(argv[2], argv[3]);
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: settings_patch [--check] PROGRAM | --carry OLD NEW\n");
        return 2;
    }
    const std::string file = argv[argc - 1];
    std::vector<char> bytes;
    if (!readFile(file, bytes))
        return fail(file, "cannot be read");
    if (!check) {
        const auto filled = settings_patch::fillSettingOffsets(bytes);
        if (!filled.found())
            return fail(file, filled.problem);
        if (!writeTable(file, bytes, filled.block))
            return fail(file, "cannot be written");
        if (!readFile(file, bytes))
            return fail(file, "cannot be read back");
    }
    if (const auto problem = settings_patch::checkSettingOffsets(bytes))
        return fail(file, *problem);
    return 0;
}
