#include "export/SameFile.h"

#include <sys/stat.h>

#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"

namespace {

bool Stat(const String& name, struct stat& info) { return ::stat(NativeFileName(name).c_str(), &info) == 0; }

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

String FolderOf(const String& name) {
  const String folder = ExtractFilePath(name);
  return folder.empty() ? String(u".") : folder;
}

}  // namespace

bool SameFile(const String& first, const String& second) {
  struct stat a {}, b {};
  const bool firstThere = Stat(first, a), secondThere = Stat(second, b);
  if (firstThere || secondThere) return firstThere && secondThere && SameInode(a, b);
  return ExtractFileName(first) == ExtractFileName(second) && Stat(FolderOf(first), a) && Stat(FolderOf(second), b) &&
         SameInode(a, b);
}
