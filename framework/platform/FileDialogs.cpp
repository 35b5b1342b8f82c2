// The open, save and folder panels over QFileDialog. The type pop-up is the dialog's
// name-filter list, one entry per row of the request, showing the request's row at
// first, with "Show All Files" as a last entry that shows every file and leaves the
// chosen type at the one chosen before. Panels always run on the main thread: a call
// from another thread waits for it there.
#include "platform/FileDialogs.h"

#include "base/FilePanels.h"
#include "base/Utf8.h"

#include <QApplication>
#include <QFileDialog>
#include <QThread>

namespace {

QString FilterFor(const FILEPANELTYPE& type) {
    QString pattern = QString::fromUtf8(type.extension);
    pattern = pattern == QStringLiteral("*") ? pattern : QStringLiteral("*.") + pattern;
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(type.description), pattern);
}

// The extension a save panel adds to a name without one; none for "*" or a pattern.
QString SuffixFor(const FILEPANELTYPE& type) {
    QString extension = QString::fromUtf8(type.extension);
    return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) ? QString()
                                                                                        : extension;
}

template <typename Work> void OnMainThread(Work work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
}

LOGICAL RunFilePanel(const FILEPANELREQUEST& request, char* path, size_t size, int* chosenType) {
    QFileDialog dialog(nullptr, QString::fromUtf8(request.prompt));
    QStringList filters;
    for (int i = 0; i < request.typeCount; ++i)
        filters << FilterFor(request.types[i]);
    filters << QStringLiteral("%1 (*)").arg(QString::fromUtf8(ShowAllFilesLabel));
    dialog.setNameFilters(filters);
    // The type chosen last, which "Show All Files" keeps.
    int kindRow = request.shown >= 0 && request.shown < request.typeCount ? request.shown : 0;
    if (request.typeCount > 0) dialog.selectNameFilter(filters[kindRow]);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        int row = static_cast<int>(filters.indexOf(filter));
        if (row >= 0 && row < request.typeCount) kindRow = row;
        if (request.save)
            dialog.setDefaultSuffix(row >= 0 && row < request.typeCount ? SuffixFor(request.types[row])
                                                                        : QString());
    });
    if (request.folder && *request.folder) dialog.setDirectory(QString::fromUtf8(request.folder));
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (request.name && *request.name) dialog.selectFile(QString::fromUtf8(request.name));
        if (request.typeCount > 0) dialog.setDefaultSuffix(SuffixFor(request.types[kindRow]));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
    QByteArray chosen = dialog.selectedFiles().first().toUtf8();
    if (static_cast<size_t>(chosen.size()) >= size) return FALSE;
    CopyBounded(path, size, chosen.constData());
    int row = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    *chosenType = row >= 0 && row < request.typeCount ? row : kindRow;
    return TRUE;
}

LOGICAL RunFolderPanel(const char* prompt, const char* folder, char* chosen, size_t size) {
    QString start = folder && *folder ? QString::fromUtf8(folder) : QString();
    QString answer = QFileDialog::getExistingDirectory(nullptr, QString::fromUtf8(prompt), start,
                                                       QFileDialog::ShowDirsOnly);
    QByteArray bytes = answer.toUtf8();
    if (answer.isEmpty() || static_cast<size_t>(bytes.size()) >= size) return FALSE;
    CopyBounded(chosen, size, bytes.constData());
    return TRUE;
}

LOGICAL FilePanel(const FILEPANELREQUEST& request, char* path, size_t size, int* chosenType) {
    LOGICAL result = FALSE;
    OnMainThread([&] { result = RunFilePanel(request, path, size, chosenType); });
    return result;
}

LOGICAL FolderPanel(const char* prompt, const char* folder, char* chosen, size_t size) {
    LOGICAL result = FALSE;
    OnMainThread([&] { result = RunFolderPanel(prompt, folder, chosen, size); });
    return result;
}

} // namespace

void InstallPlatformFileDialogs() {
    FilePanelHandlers& handlers = FilePanels();
    handlers.filePanel = FilePanel;
    handlers.folderPanel = FolderPanel;
}
