/*
 * Compares two names by the device and inode that stat reports, or, when neither exists, by entry
 * name and folder inode.
 */
#include "export/SameFile.h"

#include "platform/rtl/Paths.h"

namespace {

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool SameFile(const String& first, const String& second) {
  struct stat a {}, b {};
  const bool firstThere = StatFile(first, a), secondThere = StatFile(second, b);
  // When only one of the names exists, they are different files.
  if (firstThere || secondThere) return firstThere && secondThere && SameInode(a, b);
  return ExtractFileName(first) == ExtractFileName(second) && StatFile(FolderOf(first), a) && StatFile(FolderOf(second), b) &&
         SameInode(a, b);
}
