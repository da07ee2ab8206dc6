#include "session/write_setting.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "session/context.h"
#include "session/messages.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "store/posix_file.h"

namespace session {

namespace {

constexpr int kProgramFileNotWritable = 905;
constexpr std::size_t kCopyChunk = 64 * 1024;

struct Piece {
    int field = 0;           // 1-25
    std::size_t size = 0;    // bytes from the field's start
};

constexpr Piece whole(int field)
{
    return {field, kSettingsFields[static_cast<std::size_t>(field - 1)].size};
}

std::span<const Piece> piecesOf(SettingGroup group)
{
    static constexpr Piece kPassword[] = {whole(1)};
    static constexpr Piece kCurrentAccountPosition[] = {whole(2)};
    static constexpr Piece kBackgroundPicture[] = {whole(3)};
    static constexpr Piece kPrintLayout[] = {whole(4), whole(5), whole(6), whole(8), whole(7), whole(9), whole(25)};
    static constexpr Piece kTransferFormShift[] = {{10, kShiftTextWritten}, {11, kShiftTextWritten}};
    static constexpr Piece kCodFormShift[] = {{12, kShiftTextWritten}, {13, kShiftTextWritten}};
    static constexpr Piece kShowTotalBalance[] = {whole(14)};
    static constexpr Piece kShowConfirmations[] = {whole(15)};
    static constexpr Piece kDialogBackground[] = {whole(16)};
    static constexpr Piece kChartLayout[] = {whole(17), whole(18)};
    static constexpr Piece kPeriod[] = {whole(19), whole(20), whole(21), whole(22), whole(23), whole(24)};
    switch (group) {
    case SettingGroup::Password: return kPassword;
    case SettingGroup::CurrentAccountPosition: return kCurrentAccountPosition;
    case SettingGroup::BackgroundPicture: return kBackgroundPicture;
    case SettingGroup::PrintLayout: return kPrintLayout;
    case SettingGroup::TransferFormShift: return kTransferFormShift;
    case SettingGroup::CodFormShift: return kCodFormShift;
    case SettingGroup::ShowTotalBalance: return kShowTotalBalance;
    case SettingGroup::ShowConfirmations: return kShowConfirmations;
    case SettingGroup::DialogBackground: return kDialogBackground;
    case SettingGroup::ChartLayout: return kChartLayout;
    case SettingGroup::Period: return kPeriod;
    }
    return {};
}

// Bytes that replace the program file's bytes from `position` on.
struct Patch {
    std::size_t position = 0;
    std::span<const char> bytes;
};

void applyPatches(std::span<char> chunk, std::size_t chunkPosition, std::span<const Patch> patches)
{
    for (const auto& patch : patches) {
        const std::size_t from = std::max(patch.position, chunkPosition);
        const std::size_t to = std::min(patch.position + patch.bytes.size(), chunkPosition + chunk.size());
        for (std::size_t at = from; at < to; ++at)
            chunk[at - chunkPosition] = patch.bytes[at - patch.position];
    }
}

ProgramFileStamp stampOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The file still is the one the program read its settings from: the same stamp, and the marker
// right in front of the remembered positions. An update may have put a program of another layout
// in its place, whose bytes there are something else (a password hash, say).
bool stillTheLoadedFile(int fd, const struct stat& info, const Context& ctx)
{
    const std::size_t start = ctx.settingOffsets[0];
    if (stampOf(info) != ctx.programFileStamp || start < kSettingsMarkerSize)
        return false;
    std::array<char, kSettingsMarkerSize> marker{};
    const auto got = store::readAt(fd, start - kSettingsMarkerSize, marker);
    return got.ok() && *got == marker.size() && std::ranges::equal(marker, loadedSettingsMarker());
}

bool writableByUs(const std::filesystem::path& file, mode_t mode)
{
    // A write-protected program file stays unchanged, also for root, whom access() lets
    // write anything.
    if ((mode & 0222) == 0)
        return false;
    // Nothing opens the running program for writing; a busy text file is no refusal here.
    return ::access(file.c_str(), W_OK) == 0 || errno == ETXTBSY;
}

// Copies the program file to "tmp.tmp" beside it with the patches applied and renames the copy
// over it: Linux does not let a running program open its own file for writing.
store::Err copyWithPatches(Context& ctx, std::span<const Patch> patches)
{
    const std::filesystem::path& programFile = ctx.programFile;
    auto in = store::openForReading(programFile);
    if (!in.ok())
        return in.error();
    struct stat info {};
    if (::fstat(in->fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return store::Err::ReadFailed;
    if (!stillTheLoadedFile(in->fd(), info, ctx))
        return store::Err::Corrupt;
    if (!writableByUs(programFile, info.st_mode))
        return store::Err::WriteFailed;
    const auto size = static_cast<std::size_t>(info.st_size);
    for (const auto& patch : patches)
        if (patch.position + patch.bytes.size() > size)
            return store::Err::Corrupt;

    // The copy keeps the program file's mode, so it still starts.
    const store::Err written = store::writeViaTemp(programFile, [&](store::BufferedWriter& out) {
        std::vector<char> chunk(kCopyChunk);
        for (std::size_t position = 0; position < size;) {
            const auto want = std::span(chunk).first(std::min(chunk.size(), size - position));
            const auto got = store::readAt(in->fd(), position, want);
            if (!got.ok())
                return got.error();
            if (*got != want.size())
                return store::Err::ReadFailed;   // shorter than when we started
            applyPatches(want, position, patches);
            if (!out.put(want))
                return store::Err::WriteFailed;
            position += want.size();
        }
        return store::Err::Ok;
    });
    // The copy is the program file now. Should it not be asked, the next write finds another
    // stamp and changes nothing.
    struct stat writtenInfo {};
    if (written == store::Err::Ok && ::stat(programFile.c_str(), &writtenInfo) == 0)
        ctx.programFileStamp = stampOf(writtenInfo);
    return written;
}

// The stamp of the program file when it holds this very block at these positions.
std::optional<ProgramFileStamp> programFileHoldsBlock(const std::filesystem::path& programFile,
                                                      std::span<const char, settings_block::kSize> block,
                                                      const std::array<std::uint32_t, kSettingsFieldCount>& offsets)
{
    const std::size_t start = offsets[0];
    if (start == 0)
        return std::nullopt;
    for (std::size_t k = 0; k < kSettingsFieldCount; ++k)
        if (offsets[k] != start + kSettingsFields[k].offset)
            return std::nullopt;
    auto in = store::openForReading(programFile);
    struct stat info {};
    if (!in.ok() || ::fstat(in->fd(), &info) != 0)
        return std::nullopt;
    SettingsBlock stored;
    const auto got = store::readAt(in->fd(), start, stored);
    if (!got.ok() || *got != stored.size() || !std::ranges::equal(stored, block))
        return std::nullopt;
    return stampOf(info);
}

}  // namespace

void loadSettings(Context& ctx, std::span<const char, settings_block::kSize> block)
{
    ctx.settings = decodeSettings(block);
    ctx.standardPassword = standardPassword(block);
    ctx.defaultPrintFonts = defaultPrintFonts(block);
    ctx.settingOffsets = settingOffsets(block);
    const auto stamp = programFileHoldsBlock(ctx.programFile, block, ctx.settingOffsets);
    ctx.programFileUsable = stamp.has_value();
    ctx.programFileStamp = stamp.value_or(ProgramFileStamp{});
}

bool writeSetting(Context& ctx, SettingGroup group)
{
    SettingsBlock current{};
    encodeSettings(ctx.settings, current);
    std::vector<Patch> patches;
    for (const auto& piece : piecesOf(group)) {
        const auto k = static_cast<std::size_t>(piece.field - 1);
        const auto bytes = std::span<const char>(current).subspan(kSettingsFields[k].offset, piece.size);
        patches.push_back({ctx.settingOffsets[k], bytes});
    }
    if (!ctx.programFileUsable || copyWithPatches(ctx, patches) != store::Err::Ok) {
        showWarning(ctx, kProgramFileNotWritable);
        return false;
    }
    return true;
}

}  // namespace session
