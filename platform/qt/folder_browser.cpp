//-----------------------------------------------------------------------------
// The folder browser over Qt's own file dialog in folder mode, held in a
// window with the instruction above it and the status line below.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>

#include "platform/backend/common_dialogs.h"
#include "platform/backend/message_box.h"
#include "platform/qt/common_dialogs.h"

using namespace orv::backend;

CString RunFolderBrowser(HWND owner, const CString& instruction, bool statusLine,
                         const std::function<void(HWND)>& initialised,
                         const std::function<void(HWND, const CString&)>& changed) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return CString();
    QDialog window(DialogParentWidget(owner));
    window.setWindowTitle("Browse for Folder");
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(ToQt(instruction), &window);
    label->setWordWrap(true);
    layout->addWidget(label);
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
    status->setVisible(statusLine);
    layout->addWidget(status);
    QObject::connect(chooser, &QDialog::finished, &window, &QDialog::done);

    const ExtraProc requests = [chooser, status](OrvWindow*, UINT message, WPARAM wParam,
                                                 LPARAM lParam, bool* handled) -> LRESULT {
        *handled = message == kFolderBrowserSetStatusText || message == kFolderBrowserSetSelection;
        const QString text = lParam ? ToQt(reinterpret_cast<const char*>(lParam)) : QString();
        if (message == kFolderBrowserSetStatusText)
            status->setText(text);
        else if (message == kFolderBrowserSetSelection && wParam)
            chooser->setDirectory(text);
        return 0;
    };
    OrvWindow* top = AdoptDialog(
        &window, owner, [chooser] { chooser->accept(); }, [chooser] { chooser->reject(); },
        requests);
    AdoptFileDialogControls(chooser, top);

    if (initialised)
        initialised(top);
    if (changed) {
        auto selected = [top, changed](const QString& path) {
            if (IsLive(top))
                changed(top, FromQt(path));
        };
        QObject::connect(chooser, &QFileDialog::currentChanged, selected);
        QObject::connect(chooser, &QFileDialog::directoryEntered, selected);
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
    return result == QDialog::Accepted ? chosen : CString();
}
