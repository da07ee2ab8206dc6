// Measures the help parser on large damaged files: 4 MiB of unclosed markup, and a file of very
// many topics that link to each other. Both must open at once when F1 is pressed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_util.h"
#include "platform/help_file.h"

namespace {

constexpr std::size_t kFileSize = 4u * 1024u * 1024u;

// One long paragraph full of links and emphasis that are not closed until its very end, plus
// table rows of them.
std::string unclosedMarkup()
{
    std::string text = "ZARVELLO-HILFE 1\n@thema 0 Inhalt\n";
    while (text.size() < kFileSize / 2)
        text += "Siehe [[12] und [[4 offen] **fett *] weiter\n";
    text += "[[7|am Ende]]\n\n";
    while (text.size() < kFileSize - 64)
        text += "| [[3] | [[ |] **x*] |\n";
    return text.substr(0, kFileSize);
}

// Small topics that each link to the next, and a contents page that links to every one of
// them and lists them all.
std::string linkedTopics()
{
    constexpr int kTopics = 115000;
    std::string text = "ZARVELLO-HILFE 1\n@thema 0 Inhalt\n@themenliste\n";
    for (int n = 1; n <= kTopics; ++n)
        text += "[[" + std::to_string(n) + "]]\n";
    for (int n = 1; n <= kTopics; ++n)
        text += "@thema " + std::to_string(n) + " T\n[[" + std::to_string(n + 1) + "]]\n";
    return text;
}

void measure(const char* what, const std::string& text, int repeats)
{
    std::size_t topics = 0;
    std::size_t htmlSize = 0;
    std::vector<double> parse;
    std::vector<double> render;
    for (int i = 0; i < repeats; ++i) {
        std::optional<platform::HelpFile> file;
        parse.push_back(bench::milliseconds([&] { file = platform::parseHelpText(text); }));
        if (!file)
            bench::die(std::string(what) + ": not parsed");
        topics = file->topics.size();
        render.push_back(bench::milliseconds([&] { htmlSize = platform::topicHtml(*file, *file->contents()).size(); }));
    }
    std::ranges::sort(parse);
    std::ranges::sort(render);
    std::printf("%-22s %5.2f MiB %7zu topics: parse %9.1f ms, contents page %9.1f ms (%zu bytes)\n", what,
                double(text.size()) / (1024.0 * 1024.0), topics, parse[parse.size() / 2], render[render.size() / 2],
                htmlSize);
}

}  // namespace

int main(int argc, char** argv)
{
    // The number of runs per figure (median); 1 for a quick look at a slow parser.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : bench::kRepeats;
    measure("unclosed markup", unclosedMarkup(), repeats);
    measure("many linked topics", linkedTopics(), repeats);
    return 0;
}
