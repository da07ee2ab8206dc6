// setup_slots PROGRAM ID=VALUE...   writes the values into the configuration slots of an
//                                   installer program file (UTF-8 values, "\n" as two characters)
//
// The installer generator's part: it prepares a copy of `setup` for one product.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "setup/slots.h"

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: setup_slots PROGRAM ID=VALUE...\n");
        return 2;
    }
    const std::string file = argv[1];
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "setup_slots: %s cannot be read\n", file.c_str());
            return 1;
        }
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.size() < 2 || argument[1] != '=') {
            std::fprintf(stderr, "setup_slots: %s is not ID=VALUE\n", argv[i]);
            return 2;
        }
        if (const auto problem = setup::fillSlot(bytes, argument[0], argument.substr(2))) {
            std::fprintf(stderr, "setup_slots: %s: %s\n", file.c_str(), problem->c_str());
            return 1;
        }
    }
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) {
        std::fprintf(stderr, "setup_slots: %s cannot be written\n", file.c_str());
        return 1;
    }
    return 0;
}
