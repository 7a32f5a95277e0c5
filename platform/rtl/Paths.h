// The program folder, system path literals, and the file and path functions.
//
// File names are POSIX paths held as String; they reach the file system as UTF-8. The
// system writes its paths as the program folder followed by a literal with backslashes,
// such as ProgramFolder() + u"\\projekte\\projekte.txt"; SystemPath or ProgramPath turn
// such a path into a POSIX one before it goes to the functions here.
#pragma once

#include <sys/stat.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

constexpr Char PathDelim = u'/';

// The current folder cannot be named (it was removed: ENOENT), so a relative name leads
// nowhere. "Der aktuelle Ordner ist nicht verfügbar. <reason>".
class ENoCurrentFolder : public EInOutError {
 public:
  explicit ENoCurrentFolder(int errorCode);
  int ErrorCode() const { return errorCode_; }

 private:
  int errorCode_;
};

// The folder of the executable (/proc/self/exe) with a trailing "/". A non-empty
// environment variable WENDREL_HOME names another folder instead.
String ProgramFolder();
// The folder of the executable itself, whatever WENDREL_HOME says: where the programs
// built with it stand.
String ExecutableFolder();

// A path written the system's way as a POSIX path: every "\" becomes "/", and a run of
// separators (as where the folder meets a literal) becomes one.
String SystemPath(const String& path);
// SystemPath(ProgramFolder() + literal), e.g. ProgramPath(u"\\config\\limits.txt").
String ProgramPath(const String& literal);

// stat() of the name, links followed: false (errno saying why) when the system cannot.
bool StatFile(const String& fileName, struct stat& info);
// True for an existing entry that is not a folder (symbolic links are followed).
bool FileExists(const String& fileName);
bool DirectoryExists(const String& directory);
// Creates one folder whose parent exists; false when that fails or it exists already.
bool CreateDir(const String& directory);
// Creates a folder and every missing parent; true when the folder exists afterwards. An
// empty name raises EInOutError "Verzeichnis kann nicht erstellt werden".
bool ForceDirectories(const String& directory);
// Like ForceDirectories, but a folder that cannot be created raises EInOutError
// "Verzeichnis <name> kann nicht erstellt werden. <reason>", the reason being the one the
// system gave (e.g. "Zugriff verweigert.").
void RequireDirectories(const String& directory);
// Deletes a file (not a folder); false when that fails.
bool DeleteFile(const String& fileName);
// Renames or moves a file or folder; false when that fails.
bool RenameFile(const String& oldName, const String& newName);

// The folder that holds the name's entry, as the system reaches it: everything up to and
// including the last "/", or "./" (the current folder) for a name without one.
String FolderOf(const String& fileName);
// Everything up to and including the last "/" ("" when there is none).
String ExtractFilePath(const String& fileName);
// Everything after the last "/".
String ExtractFileName(const String& fileName);
// The extension with its dot, or "" when the name part has no dot.
String ExtractFileExt(const String& fileName);
// The name with its extension replaced by (or, without one, followed by) extension.
String ChangeFileExt(const String& fileName, const String& extension);
// The absolute path: relative names start from the current folder; "." and ".." parts
// are resolved by text, without following links (as in a URL). "" stays "". A relative
// name raises ENoCurrentFolder when the current folder cannot be named.
String ExpandFileName(const String& fileName);
// The absolute path that the file system means by the name: relative names start from the
// current folder, "." parts and doubled separators go (a name ending in "." or ".." ends in
// "/", as it still names a folder only), and "..", which the system takes
// from where the links before it lead, is resolved by the system (the part before it
// becomes its real path). A ".." after a part that does not lead to a folder stays, so
// that the name fails as the system would fail it, and so does one after a link that the
// rule for links in sticky folders refuses (ForeignLinkOnTheWay), so that a write through
// the name meets that link. "" stays "". A relative name raises
// ENoCurrentFolder when the current folder has been removed. A relative name stays as it is
// given where no absolute name leads to its folder: the current folder's name is longer
// than the system takes, or a folder above it may not be entered by this user.
String AbsoluteFileName(const String& fileName);
// The path with a "/" at its end.
String IncludeTrailingPathDelimiter(const String& path);
