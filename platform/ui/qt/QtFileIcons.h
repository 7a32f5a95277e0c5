// The icons and type names of a file dialog's entries, told by their names alone.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

// Qt's own provider reads the first bytes of a file whose name does not tell its type, on
// the thread that runs the windows, for every file of the folder a dialog lists; a file that
// never answers (/proc/kmsg) hangs the program there. This one reads no file: a name that
// tells no type gives the plain file icon and the type of any file.
class TNameOnlyFileIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QMimeDatabase mimeTypes_;
};
