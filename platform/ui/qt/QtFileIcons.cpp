/*
 * Gives a file dialog's entries icons and type names from the file name alone, asking the MIME
 * database by extension; entries that are not files go to Qt's own provider.
 */
#include "platform/ui/qt/QtFileIcons.h"

#include <QFileInfo>
#include <QIcon>

QIcon TNameOnlyFileIconProvider::icon(const QFileInfo& info) const {
  // Folders, drives and the like are told without reading anything.
  if (!info.isFile()) return QFileIconProvider::icon(info);
  const QMimeType mime = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  // The type's themed icon, else its generic one; when the theme has neither, the plain file icon.
  const QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
  return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
}

QString TNameOnlyFileIconProvider::type(const QFileInfo& info) const {
  if (!info.isFile()) return QFileIconProvider::type(info);
  const QMimeType mime = mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
