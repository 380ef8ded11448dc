/*
 * Answers drives and folders from the file dialog's own translations; the root is tested first
 * because it is also a directory.
 */
#include "FolderTypeNames.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace selvio::app {

QString FolderTypeNames::type(const QFileInfo& info) const
{
    if (info.isRoot())
        return QCoreApplication::translate("QFileDialog", "Drive");
    if (info.isDir())
        return QCoreApplication::translate("QFileDialog", "Folder");
    return QFileIconProvider::type(info);
}

}  // namespace selvio::app
