// scripts/install-program puts a new build into a program directory (scripts/run). Killed at any
// moment, the directory must hold the old or the new program, either with the user's password
// and settings, and the next complete run must finish the update.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "session/settings_layout.h"
#include "support/temp_dir.h"
#include "tools/settings_patch/settings_patch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

const fs::path kScript = fs::path(ZARVELLO_SOURCE_DIR) / "scripts" / "install-program";
const fs::path kBuild = ZARVELLO_BUILD_DIR;

std::vector<char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Outcome {
    bool killed = false;
    int status = -1;
    std::string output;
};

// Runs the script in a process group of its own. With `killAt` set, the whole group is killed
// (SIGKILL, as a crash would) just before the script's killAt-th command, its functions and
// subshells included; no command of the script is changed for it.
Outcome install(const fs::path& target, int killAt = 0)
{
    static const bool reaper = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;   // orphans of the group come to us
    EXPECT_TRUE(reaper);
    std::string code;
    if (killAt > 0)
        code = "set -T; kill_count=0; trap 'kill_count=$((kill_count+1)); [ \"$kill_count\" -ne " + std::to_string(killAt) +
               " ] || { printf \"killed before: %s\\n\" \"$BASH_COMMAND\" >&2; kill -KILL 0; }' DEBUG; ";
    code += "source \"$0\" \"$@\"";
    const std::vector<std::string> argv{"bash", "-c", code, kScript.string(), kBuild.string(), target.string()};
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int out[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "bash", &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    Outcome run;
    if (spawned != 0) {
        ::close(out[0]);
        ADD_FAILURE() << "bash does not start";
        return run;
    }
    // The pipe ends when every process of the group has ended.
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            run.output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    while (::waitpid(-pid, nullptr, 0) > 0 || errno == EINTR) {
    }
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Whether the program could start in `folder` now: nobody holds its lock.
bool lockIsFree(const fs::path& folder)
{
    const int fd = ::open((folder / "zarvello.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

std::vector<std::string> leftovers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".zarvello-neu"))
            names.push_back(entry.path().filename().string());
    return names;
}

// The trials sync often; in memory (where there is a /dev/shm) the syncs cost nothing, and what is
// tried does not depend on the file system.
class TrialFolder {
public:
    TrialFolder()
    {
        std::error_code ec;
        const fs::path memory = "/dev/shm";
        const fs::path base = fs::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0
                                  ? memory
                                  : fs::temp_directory_path();
        std::string name = (base / "zarvello-install-XXXXXX").string();
        EXPECT_NE(::mkdtemp(name.data()), nullptr);
        m_path = name;
    }
    ~TrialFolder() { fs::remove_all(m_path); }
    TrialFolder(const TrialFolder&) = delete;
    TrialFolder& operator=(const TrialFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// What a folder holds: names (an update's own folder under one name), modes and contents.
std::string snapshot(const fs::path& folder)
{
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).string();
        if (name.starts_with(".zarvello-neu."))
            name = ".zarvello-neu" + name.substr(std::min(name.size(), std::string_view(".zarvello-neu.XXXXXX").size()));
        const auto content = entry.is_regular_file() ? readFile(entry.path()) : std::vector<char>();
        lines.push_back(name + " " + std::to_string(static_cast<unsigned>(entry.status().permissions())) + " " +
                        std::to_string(std::hash<std::string_view>{}(std::string_view(content.data(), content.size()))));
    }
    std::ranges::sort(lines);
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

// The kill sweeps run the script some hundred times over the build's program file; in the
// sanitizer build that file is ninety times larger and every byte the test reads is checked, so
// they take far longer than they tell. They check a shell script, which the normal build does.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

class InstallProgram : public ::testing::Test {
protected:
    InstallProgram()
    {
        newProgram = readFile(kBuild / "app" / "zarvello");
        newHelp = readFile(fs::path(ZARVELLO_SOURCE_DIR) / "resources" / "help" / "ZARVELLO.HLP");
        const auto at = settings_patch::settingsFieldsPosition(newProgram);
        EXPECT_TRUE(at.has_value());
        // The user's program: an older build (one byte more at its end) with a password and settings.
        userProgram = newProgram;
        userProgram.push_back('\0');
        for (std::size_t i = 0; i < session::settings_block::kFieldsEnd; ++i)
            userProgram[*at + i] = static_cast<char>(i * 7 + 3);
        userFields = *settings_patch::settingsFields(userProgram);
        updated = newProgram;
        EXPECT_EQ(settings_patch::carrySettings(userProgram, updated), settings_patch::Carry::Carried);
    }

    // The program directory before the update: the user's program, an older help file, data.
    void prepare(const std::vector<char>& program)
    {
        fs::remove_all(target);
        fs::create_directories(target);
        writeFile(target / "zarvello", program);
        writeFile(target / "ZARVELLO.HLP", bytes("alte Hilfe"), fs::perms(0644));
        writeFile(target / "k0000000.000", bytes("Konten"), fs::perms(0600));
    }

    // Kills the update before each of its commands in turn; `check` judges the directory left
    // behind, then a complete run must finish the update (once for each different directory a
    // kill left). Kills before the first command that holds `from` are passed over. Returns the
    // number of kill points tried.
    int killEverywhere(const std::vector<char>& program, const std::function<void()>& check,
                       const std::function<void()>& checkComplete, std::string_view from = {})
    {
        int killAt = 1;
        int tried = 0;
        bool reached = from.empty();
        std::set<std::string> finished;
        for (;; ++killAt) {
            prepare(program);
            const Outcome run = install(target, killAt);
            SCOPED_TRACE(run.output);   // names the command the kill came before
            if (!run.killed) {
                EXPECT_EQ(run.status, 0) << run.output;
                checkComplete();
                break;
            }
            reached = reached || run.output.find(from) != std::string::npos;
            if (!reached)
                continue;
            ++tried;
            check();
            EXPECT_EQ(readFile(target / "k0000000.000"), bytes("Konten"));
            EXPECT_TRUE(lockIsFree(target));
            if (!finished.insert(snapshot(target)).second)
                continue;
            const Outcome again = install(target);
            EXPECT_EQ(again.status, 0) << again.output;
            checkComplete();
            if (::testing::Test::HasFailure())
                break;
        }
        return tried;
    }

    TrialFolder temp;
    fs::path target = temp.path() / "Mein ZARVELLO";
    std::vector<char> newProgram;
    std::vector<char> newHelp;
    std::vector<char> userProgram;
    std::vector<char> userFields;
    std::vector<char> updated;   // the new program with the user's settings
};

TEST_F(InstallProgram, KilledAtAnyMomentLeavesTheOldOrTheNewProgramWithTheUsersSettings)
{
    if (kSanitizerBuild)
        GTEST_SKIP() << "the kill sweep checks the script; it runs in the normal build";
    const auto complete = [&] {
        EXPECT_EQ(readFile(target / "zarvello"), updated);
        EXPECT_EQ(readFile(target / "ZARVELLO.HLP"), newHelp);
        EXPECT_EQ(fs::status(target / "zarvello").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
        EXPECT_EQ(readFile(target / "k0000000.000"), bytes("Konten"));
        EXPECT_EQ(leftovers(target), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(target / "zarvello.alt"));
        EXPECT_TRUE(lockIsFree(target));
    };
    const int points = killEverywhere(
        userProgram,
        [&] {
            const auto program = readFile(target / "zarvello");
            EXPECT_TRUE(program == userProgram || program == updated);
            EXPECT_EQ(settings_patch::settingsFields(program), userFields);
            const auto help = readFile(target / "ZARVELLO.HLP");
            EXPECT_TRUE(help == bytes("alte Hilfe") || help == newHelp);
        },
        complete);
    EXPECT_GT(points, 15);
}

// The old program file's settings cannot be read: it stays as zarvello.alt, also when the update
// is killed and run again (the same bytes are not kept twice).
TEST_F(InstallProgram, UnknownSettingsKeepTheOldProgramAsAltWhateverTheMomentOfAKill)
{
    if (kSanitizerBuild)
        GTEST_SKIP() << "the kill sweep checks the script; it runs in the normal build";
    const std::vector<char> foreign(5000, 'o');
    const auto complete = [&] {
        EXPECT_EQ(readFile(target / "zarvello"), newProgram);
        EXPECT_EQ(readFile(target / "zarvello.alt"), foreign);
        EXPECT_FALSE(fs::exists(target / "zarvello.alt.2"));
        EXPECT_EQ(leftovers(target), std::vector<std::string>{});
    };
    const int points = killEverywhere(
        foreign,
        [&] {
            const auto program = readFile(target / "zarvello");
            EXPECT_TRUE(program == foreign || program == newProgram);
            if (program == newProgram) {
                EXPECT_EQ(readFile(target / "zarvello.alt"), foreign);
            }
        },
        complete, "--carry");   // the steps before are those of every update
    EXPECT_GT(points, 10);

    prepare(foreign);
    const Outcome run = install(target);
    EXPECT_NE(run.output.find("bleibt mit ihren Einstellungen und ihrem Passwort als " + (target / "zarvello.alt").string() +
                              " erhalten"),
              std::string::npos)
        << run.output;
    // A second foreign file never takes the first one's place.
    writeFile(target / "zarvello", bytes("noch ein anderes"));
    EXPECT_EQ(install(target).status, 0);
    EXPECT_EQ(readFile(target / "zarvello.alt"), foreign);
    EXPECT_EQ(readFile(target / "zarvello.alt.2"), bytes("noch ein anderes"));
}

TEST_F(InstallProgram, RunningProgramIsNotReplaced)
{
    prepare(userProgram);
    const int lock = ::open((target / "zarvello.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);   // as the running program holds it
    const Outcome run = install(target);
    ::close(lock);
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.output.find("ZARVELLO läuft noch aus dem Verzeichnis " + target.string() +
                              ". Bitte beenden Sie ZARVELLO zuerst; es wurde nichts installiert."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(readFile(target / "zarvello"), userProgram);
    EXPECT_EQ(readFile(target / "ZARVELLO.HLP"), bytes("alte Hilfe"));
    EXPECT_EQ(leftovers(target), std::vector<std::string>{});

    EXPECT_EQ(install(target).status, 0);
    EXPECT_EQ(readFile(target / "zarvello"), updated);
}

}  // namespace
