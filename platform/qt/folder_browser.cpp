//-----------------------------------------------------------------------------
// The folder browser over Qt's own file dialog in folder mode, held in a
// window with the instruction above it and the status line below.
//-----------------------------------------------------------------------------
#include "platform/folder_browser.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/backend/message_box.h"
#include "platform/qt/common_dialogs.h"

using namespace orv::qt;

ITEMIDLIST* SHBrowseForFolder(BROWSEINFO* info) {
    if (!info || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QDialog window(DialogParentWidget(info->hwndOwner));
    window.setWindowTitle("Browse for Folder");
    auto* layout = new QVBoxLayout(&window);
    auto* instruction = new QLabel(ToQt(info->lpszTitle ? info->lpszTitle : ""), &window);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    auto* chooser = new ChooserFileDialog(&window);
    chooser->setWindowFlags(Qt::Widget);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    // Folders have no file types.
    for (const char* name : {"fileTypeLabel", "fileTypeCombo"})
        if (auto* widget = chooser->findChild<QWidget*>(name))
            widget->hide();
    layout->addWidget(chooser);
    auto* status = new QLabel(&window);
    status->setVisible(info->ulFlags & BIF_STATUSTEXT);
    layout->addWidget(status);
    QObject::connect(chooser, &QDialog::finished, &window, &QDialog::done);

    const ExtraProc requests = [chooser, status](OrvWindow*, UINT message, WPARAM wParam,
                                                 LPARAM lParam, bool* handled) -> LRESULT {
        *handled = message == BFFM_SETSTATUSTEXT || message == BFFM_SETSELECTION;
        const QString text = lParam ? ToQt(reinterpret_cast<const char*>(lParam)) : QString();
        if (message == BFFM_SETSTATUSTEXT)
            status->setText(text);
        else if (message == BFFM_SETSELECTION && wParam)
            chooser->setDirectory(text);
        return 0;
    };
    OrvWindow* top = AdoptDialog(
        &window, info->hwndOwner, [chooser] { chooser->accept(); },
        [chooser] { chooser->reject(); }, requests);
    AdoptFileDialogControls(chooser, top);

    const BFFCALLBACK callback = info->lpfn;
    const LPARAM data = info->lParam;
    if (callback) {
        callback(top, BFFM_INITIALIZED, 0, data);
        auto changed = [top, callback, data](const QString& path) {
            ITEMIDLIST item{FromQt(path)};
            if (IsLive(top))
                callback(top, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&item), data);
        };
        QObject::connect(chooser, &QFileDialog::currentChanged, changed);
        QObject::connect(chooser, &QFileDialog::directoryEntered, changed);
    }

    CString chosen;
    chooser->onAccept = [chooser, &window, &chosen] {
        const QStringList folders = chooser->selectedFiles();
        const CString folder = folders.isEmpty() ? CString() : FromQt(folders.first());
        if (!std::filesystem::is_directory(folder)) {
            ShowMessageBox(folder + "\nThe folder does not exist.", FromQt(window.windowTitle()),
                           MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        chosen = FromQt(QFileInfo(ToQt(folder)).absoluteFilePath());
        chooser->Finish();
    };

    const int result = RunChooser(
        window,
        [&window, chooser] {
            AnswererQuestion q;
            q.kind = "folder dialog";
            q.caption = FromQt(window.windowTitle());
            q.text = FromQt(chooser->directory().absolutePath());
            q.value = FromQt(chooser->TypedName());
            return q;
        },
        [chooser](const AnswererAnswer& answer) {
            if (answer.value) {
                chooser->SetTypedName(ToQt(*answer.value));
                chooser->accept();
            } else if (answer.press == IDOK) {
                chooser->accept();
            } else {
                chooser->reject();
            }
        });
    chooser->onAccept = nullptr;
    DestroyWindowRecord(top);
    if (result != QDialog::Accepted || chosen.empty())
        return nullptr;
    if (info->pszDisplayName)
        *info->pszDisplayName = std::filesystem::path(chosen).filename().string();
    return new ITEMIDLIST{chosen};
}

BOOL SHGetPathFromIDList(const ITEMIDLIST* item, CString& path) {
    path = item ? item->path : CString();
    return path.empty() ? FALSE : TRUE;
}

void ILFree(ITEMIDLIST* item) {
    delete item;
}
