#include "platform/ui/dialogs/FileDialogs.h"

#include "platform/rtl/FileSystemKind.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/app/Application.h"

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() { return Application && Application->Backend().ExecuteFileDialog(*this, false); }

bool TSaveDialog::Execute() { return Application && Application->Backend().ExecuteFileDialog(*this, true); }

std::vector<TFileFilter> ParseFileFilter(const String& filter) {
  std::vector<String> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = filter.find(u'|', start);
    parts.push_back(filter.substr(start, bar == String::npos ? String::npos : bar - start));
    if (bar == String::npos) break;
    start = bar + 1;
  }
  std::vector<TFileFilter> result;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) result.push_back({parts[i], parts[i + 1]});
  return result;
}

String TOpenDialog::WithDefaultExt(const String& name) const {
  if (DefaultExt.empty() || name.empty()) return name;
  size_t slash = name.find_last_of(u'/');
  size_t dot = name.find_last_of(u'.');
  if (dot != String::npos && (slash == String::npos || dot > slash)) return name;
  return name + (DefaultExt[0] == u'.' ? u"" : u".") + DefaultExt;
}

namespace {

// A folder that holds stored files. A folder that is gone is not one: the window system's
// dialog would open in the process's working folder instead, which may be anything (/proc
// when the program was started there). Nobody keeps files on a pseudo file system, and
// reading some of its entries blocks (/proc/kmsg).
bool HoldsStoredFiles(const String& folder) {
  return !folder.empty() && DirectoryExists(folder) && !IsOnPseudoFileSystem(folder);
}

}  // namespace

String TOpenDialog::StartFolder() const {
  const String folder = InitialDir.empty() ? ExtractFilePath(FileName) : InitialDir;
  return HoldsStoredFiles(folder) ? folder : ProgramFolder();
}
