// Writing a file as a whole, so that a write that fails leaves what was there before and
// a name that is not a plain file (a link, a device, a pipe) keeps being what it is.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Types.h"

// The step of WriteWholeFile that failed.
enum class TFileWriteStep {
  Open,             // looking at the name, opening the file there (ErrorCode says why)
  Unsupported,      // the name is a block device or a socket (ErrorCode 0)
  Descriptor,       // the name stands for standard input (ErrorCode 0) or for a descriptor
                    // the program was not given open (EBADF)
  CreateTemporary,  // creating the temporary file in the folder (Path is the folder)
  Write,            // writing the content (a full disk: ENOSPC)
  Replace,          // renaming the temporary file over the name
  FolderMoved,      // the folder's name led elsewhere once the temporary file was written
                    // (the folder was renamed, removed or replaced, also by a link; Path is
                    // the folder, ErrorCode 0): the temporary file is removed from the
                    // folder it was made in
  ForeignLink,      // a symbolic link on the way to the file (wherever it stands in the
                    // name) of another owner in a folder with the sticky bit that anyone may
                    // write into (as /tmp), unless the folder's owner made it: the kernel's
                    // rule for such links (ErrorCode EACCES; Path is the link)
};

// What a failed Write had been writing into.
enum class TWrittenInto {
  NewFile,               // the temporary file, removed again (or nothing yet)
  Stream,                // a pipe or a device: what went in stays there
  FileBehindDescriptor,  // a regular file behind a descriptor: put back as it was, but for
                         // the bytes Written counts
  UntouchedFile,         // a regular file behind a descriptor that took none of the content
                         // (the first write failed): it was left as it was
};

// A failed WriteWholeFile: the step, the errno value and the file or folder it concerns.
// Written is the number of bytes of the content that a failed Write left where it wrote
// them: all that went into a pipe or a device (which cannot take them back), those that
// could not be put back in a file behind a descriptor; 0 otherwise.
class EFileWriteError : public EInOutError {
 public:
  EFileWriteError(TFileWriteStep step, int errorCode, String path, std::int64_t written = 0,
                  TWrittenInto into = TWrittenInto::NewFile);
  TFileWriteStep Step() const { return step_; }
  int ErrorCode() const { return errorCode_; }
  const String& Path() const { return path_; }
  std::int64_t Written() const { return written_; }
  TWrittenInto Into() const { return into_; }

 private:
  TFileWriteStep step_;
  int errorCode_;
  String path_;
  std::int64_t written_;
  TWrittenInto into_;
};

// Writes the file through `write`, which gets a stream positioned at its start:
// - a name that stands for a descriptor the program was started with (/dev/stdout,
//   /dev/stderr, /dev/fd/N, /proc/self/fd/N, or a link to one of them): the content goes
//   into that descriptor as it is open (at its offset, appending where it appends); the
//   file behind it is not replaced. Standard input is refused.
// - a regular file, or a name where nothing is: the content goes into a new temporary file
//   in the same folder, which is then renamed over the name. An existing file is replaced
//   only when it could be opened for writing (the refusal is the one writing into it would
//   meet); the new file gets the old one's permissions, and its owner and group where the
//   user may give them. The signals that end the program and may be caught remove the
//   temporary file before the program ends (see TRemovedOnSignal), and temporary files
//   that processes now gone left in the folder are removed (see RemoveLeftTemporaryFiles).
//   A folder renamed or replaced while the file is written fails the write (FolderMoved).
// - a symbolic link: the same for the file it leads to (through every link of a chain, also
//   when that file does not exist yet); the link stays a link.
// - a symbolic link of another owner in a folder with the sticky bit that anyone may write
//   into (such as /tmp), as the last part of the name or before it, is refused (unless the
//   folder's owner made it), whether or not the kernel is set to refuse it.
// - a character device or a pipe: written into directly (a pipe that no program reads
//   from is refused with ENXIO).
// - anything else: refused.
// What goes into a descriptor, a device or a pipe is made whole in memory first, so that a
// `write` that fails puts nothing there. When writing it fails, a regular file behind the
// descriptor gets back its old length and offset, and the bytes the content was written
// over get back what they held, holes staying holes (kept before writing; where the file
// cannot be read through the descriptor or its own name, or the bytes cannot be put back,
// EFileWriteError::Written counts the content's bytes that stay); a pipe or a device keeps
// what went in (EFileWriteError::Written). A descriptor the caller made non-blocking is waited on. A pipe whose reader has gone (EPIPE) and a file
// that would outgrow the limit on file size (EFBIG) fail the write like a full disk.
// Failures raise EFileWriteError (the temporary file is removed); an exception of `write`
// passes through after the temporary file is removed.
void WriteWholeFile(const String& fileName, const std::function<void(TStream&)>& write);
