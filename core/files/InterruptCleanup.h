#pragma once
// Temporary files that must not outlive the process. A named temporary file is registered
// here while it exists; when the process is ended by SIGINT, SIGTERM or SIGHUP (once the
// handler is installed) or leaves through exit(), the registered files are removed. The
// handler only unlinks, writes a fixed message and ends the process (exit_group, as _exit
// does): it is async-signal-safe.

#include <string>
#include <string_view>

namespace selvio::files {

// Registers `path`; returns the slot to release, or -1 when every slot is taken (the file
// is then not removed by a signal: the caller goes on, as before such a registry).
int registerTemporary(const std::string& path);
// Forgets the file of `slot` (it was renamed into place or removed); -1 does nothing.
void releaseTemporary(int slot);
// The descriptor the interruption's message goes to while standard error points elsewhere
// (a library silenced for a while); -1 gives back standard error.
void sayInterruptionOn(int fd);
// Called just before a temporary file is put in its target's place: from then on an
// interruption has written something.
void noteCommitted();

// Installs the handler of SIGINT, SIGTERM and SIGHUP: it removes the registered files,
// writes `program` + ": interrupted by SIGNAME: " + "nothing was written" (or, once a file
// is in place since the install, "the file being written was not written") to standard error and ends the
// process with 128 + the signal's number. Also removes the registered files at exit().
void removeTemporariesOnInterrupt(std::string_view program);

}  // namespace selvio::files
