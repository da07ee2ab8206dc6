// Prints the account list of 1000 accounts to a PDF file through the Qt backend, as the
// program does, and reports the time of each run and the size of the file.
// Usage: print_bench [folder to keep the PDF in]
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "accounts/account_file.h"
#include "accounts/account_record.h"
#include "platform/qt/qt_host.h"
#include "resources/layer_texts.h"
#include "printing/print_job.h"
#include "session/context.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAccounts = 1000;
constexpr int kRepeats = 5;

// As the function never returns, code after a failed check, such as the dereference in text, runs
// only with a valid value.
[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "print_bench: %s\n", what.c_str());
    std::exit(1);
}

// N is the size of the target field. A text that does not fit ends the bench with its content in
// the message instead of printing a list with wrong data.
template <std::size_t N> store::FixedText<N> text(const std::string& utf8)
{
    const auto field = store::FixedText<N>::from(utf8);
    if (!field)
        die("field does not fit: " + utf8);
    return *field;
}

// For i = 1000 the account number is 1037000, the day 1000 % 28 + 1 = 21, the month 1000 % 12 + 1
// = 5 and the balance 1234000 % 1000000 = 234000 with a plus sign. Days stop at 28, so the date
// exists in any month.
accounts::AccountRecord account(int i)
{
    const std::string n = std::to_string(i);
    accounts::AccountRecord r;
    r.bankName = text<41>("Stadtsparkasse Musterstadt " + n);
    r.bankTown = text<41>("Musterstadt");
    r.bankStreet = text<41>("Hauptstraße " + n);
    r.blz = text<16>(std::to_string(37050000 + i));
    r.holderName = text<41>("Erika Mustermann");
    r.accountNumber = text<16>(std::to_string(1000000 + 37 * i));
    r.day = static_cast<std::uint16_t>(1 + i % 28);
    r.month = static_cast<std::uint16_t>(1 + i % 12);
    r.year = 126;
    r.balance = {static_cast<std::uint32_t>(i * 1234 % 1000000), static_cast<std::uint16_t>(i % 100),
                 i % 3 == 0 ? '-' : '+'};
    r.description = text<31>("Girokonto Nr. " + n);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. A
    // value set by the user is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt gets to see the program name alone, not the folder argument. QApplication keeps a
    // reference to this variable, so it must live as long as app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    std::random_device random;
    const fs::path dir = fs::temp_directory_path() / ("zarvello-print-bench-" + std::to_string(random()));
    fs::create_directories(dir);
    // Written before the host and context exist. The last part of the device entry is the folder
    // in which the PDF is looked for below, so the two names must agree. The temporary stream
    // closes at the end of the statement, which completes the file.
    std::ofstream(dir / "WIN.INI") << "[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n";
    accounts::AccountFile file(dir);
    for (int i = 1; i <= kAccounts; ++i)
        if (file.append(account(i)) != store::Err::Ok)
            die("cannot write the account file");

    // Starts no PDF viewer after each run.
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, resources::layerTexts());
    session::Context ctx(host, dir);
    const fs::path output = dir / "Druckausgabe";
    std::vector<double> times;
    std::uintmax_t size = 0;
    fs::path kept;
    for (int run = 0; run < kRepeats; ++run) {
        // Clears the previous run's PDF, so that exactly one file is there afterwards; a folder
        // that does not exist yet is no error.
        fs::remove_all(output);
        ctx.currentFunction = 207;
        const auto start = std::chrono::steady_clock::now();
        printing::runPrintJob(ctx, nullptr);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(output))
            files.push_back(entry.path());
        // Catches a print job that wrote nothing as well as one that split its output.
        if (files.size() != 1)
            die("expected one PDF file, found " + std::to_string(files.size()));
        size = fs::file_size(files[0]);
        kept = files[0];
    }
    // Has to happen before the temporary folder is deleted, since kept points into it.
    if (argc > 1) {
        fs::create_directories(argv[1]);
        fs::copy_file(kept, fs::path(argv[1]) / kept.filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);

    // Once sorted, the middle of five times is index 5 / 2 = 2, and the ends are the best and the
    // worst run.
    std::sort(times.begin(), times.end());
    std::printf("account list, %d accounts, to PDF\n", kAccounts);
    std::printf("  time: median %.0f ms, best %.0f ms, worst %.0f ms over %d runs\n", times[times.size() / 2],
                times.front(), times.back(), kRepeats);
    std::printf("  file: %ju bytes (%.1f KiB)\n", size, static_cast<double>(size) / 1024.0);
    return 0;
}
