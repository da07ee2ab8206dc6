#pragma once

namespace session {
struct Context;
}

namespace backup {

// LAUFWERK in its backup task: the user picks the drive, the data files are copied into its
// folder and the count (or the failure) is shown. 1 after a backup ran, successful or not;
// 0 when the dialog was left without one.
int runBackupDrive(session::Context& ctx);

}  // namespace backup
