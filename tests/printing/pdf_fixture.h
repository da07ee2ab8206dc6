#pragma once

// Real PDF files from the Qt backend, read back with poppler's pdftotext and pdfinfo: the
// host, the program directory and the checks every PDF test shares.

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/qt_host.h"
#include "resources/layer_texts.h"
#include "print_fixture.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace pdf_test {

using namespace print_test;

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "printing_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

inline std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

inline std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files.push_back(entry.path());
    return files;
}

using Programs = std::vector<std::vector<std::string>>;

// Records the programs a host would start; starts none, so no test opens a PDF viewer.
inline platform::qt::ProgramStarter recordingStarter(Programs& started)
{
    return [&started](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    };
}

class PdfOutput : public ::testing::Test {
protected:
    PdfOutput() : host(recordingStarter(started), resources::layerTexts()), ctx(host, dir.path())
    {
        application();
        writeWinIni(dir.path(), kPdfWinIni);
    }

    void addAccounts(int count)
    {
        accounts::AccountFile file(dir.path());
        for (int i = 1; i <= count; ++i)
            ASSERT_EQ(file.append(numberedAccount(i)), store::Err::Ok);
    }
    std::filesystem::path outputFolder() const { return dir.path() / "Druckausgabe"; }

    test_support::TempDir dir;
    Programs started;
    platform::qt::QtHost host;
    session::Context ctx;
};

// A word of the text, not part of a longer one ("101.01 H" is not found in "1101.01 H").
inline bool hasWord(const std::string& text, const std::string& word)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1])))
            return true;
    return false;
}

inline int occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

inline std::string amount(std::int64_t cents, char sign)
{
    return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100) +
           (sign == '-' ? " S" : " H");
}

// The text without its blanks and line breaks: a text wrapped over several lines reads as one.
inline std::string squeezed(const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// How many runs of exactly `length` times `c` the text holds.
inline int runsOf(const std::string& text, char c, std::size_t length)
{
    int n = 0;
    for (std::size_t at = text.find(c); at != std::string::npos;) {
        const std::size_t end = std::min(text.size(), text.find_first_not_of(c, at));
        n += end - at == length ? 1 : 0;
        at = end >= text.size() ? std::string::npos : text.find(c, end);
    }
    return n;
}

// All five print fonts at one size.
inline void setAllFonts(session::Settings& settings, int height, int width)
{
    for (auto& record : settings.printFonts) {
        record.height = static_cast<std::int16_t>(height);
        record.width = static_cast<std::int16_t>(width);
    }
}

// Words that pdftotext -bbox finds outside their page, "page n: word" each.
inline std::vector<std::string> wordsOffThePage(const std::filesystem::path& pdf)
{
    const std::string boxes = commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<std::string> off;
    double width = 0;
    double height = 0;
    int pageNo = 0;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            width = std::stod(m[1]);
            height = std::stod(m[2]);
            ++pageNo;
        } else if (std::regex_search(line, m, word)) {
            if (std::stod(m[1]) < 0 || std::stod(m[2]) < 0 || std::stod(m[3]) > width || std::stod(m[4]) > height)
                off.push_back("page " + std::to_string(pageNo) + ": " + m[5].str() + " " + m[1].str() + "," +
                              m[2].str() + "-" + m[3].str() + "," + m[4].str());
        }
    }
    return off;
}

// Pairs of words that pdftotext -bbox finds on the same line of a page and overlapping across it,
// "page n: word / word" each: a text that ran into its neighbour's column.
inline std::vector<std::string> overlappingWords(const std::filesystem::path& pdf)
{
    struct Box { double xMin, yMin, xMax, yMax; std::string word; };
    const std::string boxes = commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<std::string> found;
    std::vector<Box> page;
    int pageNo = 0;
    const auto check = [&] {
        for (std::size_t i = 0; i < page.size(); ++i)
            for (std::size_t j = i + 1; j < page.size(); ++j) {
                const Box& a = page[i];
                const Box& b = page[j];
                // Same line: their vertical ranges share most of the lower one; across: more than
                // a hair of overlap (glyph boxes of neighbours may touch).
                const double shared = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                if (shared > 0.5 * std::min(a.yMax - a.yMin, b.yMax - b.yMin) && across > 0.5)
                    found.push_back("page " + std::to_string(pageNo) + ": " + a.word + " / " + b.word);
            }
        page.clear();
    };
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.find("<page ") != std::string::npos) {
            check();
            ++pageNo;
        } else if (std::regex_search(line, m, word)) {
            page.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5].str()});
        }
    }
    check();
    return found;
}

}  // namespace pdf_test
