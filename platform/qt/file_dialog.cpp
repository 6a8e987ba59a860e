//-----------------------------------------------------------------------------
// The file chooser over Qt's own file dialog: the checks of OK (default
// extension, must-exist, overwrite prompt, the dialog object's own answer),
// the dialog object's window in it and the requests and notifications of
// the common dialog.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLayout>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "platform/backend/common_dialogs.h"
#include "platform/backend/message_box.h"
#include "platform/backend/messages.h"
#include "platform/backend/window.h"
#include "platform/qt/common_dialogs.h"
#include "platform/qt/window_impl.h"

using namespace orv::backend;

namespace {

// The answer to a CDM_GET* request: the text, copied into the caller's
// buffer when it fits, and the size it needs with its terminating zero.
LRESULT CopyRequested(const CString& text, WPARAM size, LPARAM buffer) {
    const auto needed = static_cast<LRESULT>(text.size() + 1);
    if (buffer && static_cast<LRESULT>(size) >= needed)
        std::copy(text.c_str(), text.c_str() + needed, reinterpret_cast<char*>(buffer));
    return needed;
}

// The file-name field's text for the names marked in the list: one name
// as it is, several each in double quotes, separated by blanks.
QString MarkedNames(const std::vector<std::string>& names) {
    if (names.size() == 1)
        return ToQt(names.front());
    QStringList quoted;
    for (const std::string& name : names)
        quoted << QLatin1Char('"') + ToQt(name) + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

// What the dialog object was last told of the selection and the folder.
// Qt tells of a click in the list before the file-name field follows it,
// and a folder clicked never reaches the field, so a change is told once
// the event loop runs again, and only when what OK would take changed.
struct SelectionWatch {
    QStringList told;
    bool pending = false;
    bool telling = false;
    int foldersTold = 0;
};

// The chooser set up as asked: open or save, one file or several, the
// filters, the title, and the folder and the name it starts with.
void SetUpChooser(ChooserFileDialog& chooser, const FileChooserRequest& request) {
    chooser.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    chooser.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    // The checks of OK are the program's own (CheckedPath), with its boxes.
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    chooser.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const CString& f : request.filters)
        filters << ToQt(f);
    if (!filters.isEmpty())
        chooser.setNameFilters(filters);
    chooser.setWindowTitle(ToQt(request.title));
    if (!request.initialFolder.empty())
        chooser.setDirectory(ToQt(request.initialFolder));
    if (!request.fileName.empty())
        chooser.selectFile(ToQt(request.fileName));
    // The folder's files Qt passes over, by the filters now set; the name
    // given, when it is one of them, marked as the very file.
    chooser.RefreshUndecodable();
    chooser.MarkNative(request.fileName);
}

// The chooser's answers to the CDM_* requests of the dialog object.
ExtraProc ChooserRequests(ChooserFileDialog& chooser) {
    return [&chooser](OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                      bool* handled) -> LRESULT {
        *handled = true;
        switch (message) {
        case CDM_GETSPEC:
            return CopyRequested(chooser.NativeTypedNames(), wParam, lParam);
        case CDM_GETFOLDERPATH:
            return CopyRequested(FromQt(chooser.directory().absolutePath()), wParam, lParam);
        case CDM_GETFILEPATH:
            return CopyRequested(chooser.NativePath(chooser.CurrentPath()), wParam, lParam);
        case CDM_SETCONTROLTEXT:
            if (OrvWindow* control = ChildById(w, static_cast<int>(wParam))) {
                control->native->SetText(control,
                                         lParam ? reinterpret_cast<const char*>(lParam) : "");
                return TRUE;
            }
            return FALSE;
        case CDM_HIDECONTROL:
            if (OrvWindow* control = ChildById(w, static_cast<int>(wParam))) {
                ShowWindowObject(control, SW_HIDE);
                return TRUE;
            }
            return FALSE;
        default:
            *handled = false;
            return 0;
        }
    };
}

// The chooser at the size its contents ask for, never below the size it
// has: it starts wide enough for the details list's columns, and a child
// template adds its own height below the standard controls.
void FitToContents(ChooserFileDialog& chooser) {
    if (chooser.layout())
        chooser.layout()->activate();
    chooser.resize(
        chooser.size().expandedTo(chooser.sizeHint()).expandedTo(chooser.minimumSizeHint()));
}

// The path OK takes from the first file named (with the default extension
// when it has none), or nothing when a check of OK refuses it: a further
// file of a multiple selection or the file that must exist is missing, the
// folder that must exist is missing, or the user would not overwrite the
// file. Each refusal shows its message box.
std::optional<CString> CheckedPath(const ChooserFileDialog& chooser,
                                   const FileChooserRequest& request, const QStringList& files) {
    const QFileInfo info(files.first());
    const CString caption = FromQt(chooser.windowTitle());
    const auto notFound = [&caption](const CString& name) {
        ShowMessageBox(name + "\nFile not found.\nCheck the file name and try again.", caption,
                       MB_OK | MB_ICONEXCLAMATION);
    };
    if (request.multiple && request.fileMustExist)
        for (qsizetype i = 1; i < files.size(); ++i)
            if (!std::filesystem::exists(chooser.NativePath(files[i]))) {
                notFound(FromQt(QFileInfo(files[i]).fileName()));
                return std::nullopt;
            }
    // A name Qt cannot decode is taken by its bytes.
    CString path = chooser.NativePath(info.absoluteFilePath());
    if (!request.defaultExtension.empty() && info.suffix().isEmpty() &&
        !info.fileName().endsWith('.'))
        path += "." + request.defaultExtension;
    const std::filesystem::path file(path);
    if (request.pathMustExist && !std::filesystem::is_directory(file.parent_path())) {
        ShowMessageBox(file.parent_path().string() +
                           "\nThe folder does not exist.\nCheck the path and try again.",
                       caption, MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    if (request.fileMustExist && !std::filesystem::exists(file)) {
        notFound(file.filename().string());
        return std::nullopt;
    }
    if (!request.open && request.overwritePrompt && std::filesystem::exists(file) &&
        ShowMessageBox(file.filename().string() + " already exists.\nDo you want to replace it?",
                       caption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return std::nullopt;
    return path;
}

// What the scripted answerer is told the chooser shows.
AnswererQuestion DescribeChooser(const ChooserFileDialog& chooser, bool open) {
    AnswererQuestion q;
    q.kind = open ? "open file dialog" : "save file dialog";
    q.caption = FromQt(chooser.windowTitle());
    q.text = FromQt(chooser.directory().absolutePath());
    q.value = FromQt(chooser.TypedName());
    return q;
}

} // namespace

bool RunFileChooser(HWND owner, const FileChooserRequest& request, const FileChooserHooks& hooks) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Outlive the dialog, whose queued checks use them.
    SelectionWatch watch;
    std::function<void()> checkSelection;
    ChooserFileDialog chooser(DialogParentWidget(owner));
    SetUpChooser(chooser, request);
    OrvWindow* top = AdoptDialog(
        &chooser, owner, [&chooser] { chooser.accept(); }, [&chooser] { chooser.reject(); },
        ChooserRequests(chooser));
    AdoptFileDialogControls(&chooser, top);

    // The dialog object's window: the child template under the standard
    // controls, or an empty child window.
    const bool withTemplate = request.withTemplate;
    OrvWindow* const self = hooks.makePane(top);
    if (withTemplate && self) {
        self->widget->setMinimumSize(self->widget->size());
        if (auto* grid = qobject_cast<QGridLayout*>(chooser.layout()))
            grid->addWidget(self->widget, grid->rowCount(), 0, 1, grid->columnCount());
        ShowWindowObject(self, SW_SHOW);
    }
    // Its size settles now, so that OnInitDone can place it.
    FitToContents(chooser);
    // Free to change its size while it initialises (below).
    if (withTemplate && self)
        self->widget->setMinimumSize(0, 0);
    auto notify = [top, self](int code) -> LRESULT {
        NMHDR header{top, 0, code};
        return IsLive(self) ? Send(self, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)) : 0;
    };
    hooks.initialise();
    // The child window keeps the size its initialisation gave it: the
    // standard controls take the width, the pane its own height.
    if (withTemplate && IsLive(self)) {
        QWidget* pane = self->widget;
        pane->setMinimumSize(pane->width(), pane->height());
        pane->setMaximumHeight(pane->height());
        FitToContents(chooser);
    }
    notify(CDN_INITDONE);
    // The initialisation has read the selection it starts with.
    watch.told = chooser.Selection();

    // A change of the selection is told once (the dialog object reads the
    // file again for it); one that comes while it is told waits its turn.
    const auto tellSelection = [&chooser, &watch, &checkSelection, notify] {
        watch.telling = true;
        watch.told = chooser.Selection();
        notify(CDN_SELCHANGE);
        watch.telling = false;
        if (chooser.Selection() != watch.told && !watch.pending) {
            watch.pending = true;
            QTimer::singleShot(0, &chooser, [&checkSelection] { checkSelection(); });
        }
    };
    checkSelection = [&chooser, &watch, tellSelection] {
        watch.pending = false;
        if (!watch.telling && chooser.Selection() != watch.told)
            tellSelection();
    };
    chooser.WatchSelection([&chooser, &watch, &checkSelection] {
        if (watch.pending)
            return;
        watch.pending = true;
        QTimer::singleShot(0, &chooser, [&checkSelection] { checkSelection(); });
    });
    // After a change of folder the dialog object takes the selection anew.
    const auto tellFolder = [&chooser, &watch, notify] {
        ++watch.foldersTold;
        notify(CDN_FOLDERCHANGE);
        watch.told = chooser.Selection();
    };
    QObject::connect(&chooser, &QFileDialog::directoryEntered,
                     [tellFolder](const QString&) { tellFolder(); });
    QObject::connect(&chooser, &QFileDialog::filterSelected,
                     [notify](const QString&) { notify(CDN_TYPECHANGE); });

    chooser.onAccept = [&request, &hooks, &chooser, &watch, notify, tellSelection] {
        const QStringList files = chooser.selectedFiles();
        if (files.isEmpty())
            return;
        if (QFileInfo(files.first()).isDir()) {
            chooser.Navigate();
            return;
        }
        const std::optional<CString> path = CheckedPath(chooser, request, files);
        if (!path)
            return;
        // A name typed and taken at once (no click in between) is first
        // shown as a selection would be, so that OK acts on this file.
        if (chooser.Selection() != watch.told)
            tellSelection();
        const CString previous = hooks.takePath(*path);
        const bool keepOpen = notify(CDN_FILEOK) != 0;
        // The dialog object may have emptied the name when it kept itself
        // open; what it shows now is its selection.
        watch.told = chooser.Selection();
        if (keepOpen) {
            hooks.takePath(previous);
            return;
        }
        chooser.Finish();
    };

    const int result = RunChooser(
        chooser, [&request, &chooser] { return DescribeChooser(chooser, request.open); },
        [&chooser, &watch, tellSelection, tellFolder](const AnswererAnswer& answer) {
            if (answer.select) {
                chooser.MarkNames(MarkedNames(*answer.select));
                tellSelection();
            } else if (answer.folder) {
                // Qt tells of a folder it enters; the same folder again is
                // told here.
                const int told = watch.foldersTold;
                chooser.setDirectory(ToQt(*answer.folder));
                if (watch.foldersTold == told)
                    tellFolder();
            } else if (answer.value) {
                chooser.SetTypedName(ToQt(*answer.value));
                chooser.accept();
            } else if (answer.press == IDOK) {
                chooser.accept();
            } else {
                chooser.reject();
            }
        });
    chooser.onAccept = nullptr;
    hooks.destroyPane();
    DestroyWindowRecord(top);
    return result == QDialog::Accepted;
}
