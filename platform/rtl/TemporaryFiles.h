// The temporary files that WriteWholeFile makes beside the file it writes, named after the
// process that makes them: ".~wendrel<PID>-<N>.tmp".
#pragma once

#include <string>

// The name of this process's temporary file number `serial`.
std::string TemporaryFileName(unsigned serial);

// Removes from the folder open as `folder` (a descriptor of it) the temporary files that
// processes now gone left there (ended by SIGKILL, which nothing can catch): files of
// this name of this user whose process no longer exists. A file that cannot be removed
// stays; nothing is reported. A folder is looked into once per process: files left there
// later by other processes wait for the next process that writes into it.
void RemoveLeftTemporaryFiles(int folder);
