//-----------------------------------------------------------------------------
// CFileDialog over Qt's own file dialog: the checks of OK (default
// extension, must-exist, overwrite prompt, the dialog object's own answer),
// the child window and the requests and notifications of the common dialog.
//-----------------------------------------------------------------------------
#include "platform/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLayout>
#include <QTimer>
#include <cctype>
#include <filesystem>

#include "platform/backend/dialogs.h"
#include "platform/backend/message_box.h"
#include "platform/qt/common_dialogs.h"
#include "platform/qt/window_impl.h"

using namespace orv::qt;

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// "*.ldt" as "*.[lL][dD][tT]": Qt matches names case-sensitively here,
// the program's file types match without regard to case.
CString NoCasePattern(const CString& pattern) {
    CString out;
    for (char c : pattern) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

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

std::vector<CString> Split(const CString& text, char separator) {
    std::vector<CString> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_fileName(fileName ? fileName : ""), m_filter(filter ? filter : "") {
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_pParentWnd = parent;
}

CFileDialog::~CFileDialog() = default;

std::vector<CString> CFileDialog::NameFilters(const CString& filter) {
    std::vector<CString> filters;
    const std::vector<CString> parts = Split(filter, '|');
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        CString patterns;
        for (const CString& pattern : Split(parts[i + 1], ';'))
            if (!pattern.empty())
                patterns += (patterns.empty() ? "" : " ") + NoCasePattern(pattern);
        filters.push_back(parts[i] + " (" + patterns + ")");
    }
    return filters;
}

CString CFileDialog::GetFileName() const {
    return std::filesystem::path(m_pathName).filename().string();
}

CString CFileDialog::GetFileTitle() const {
    return std::filesystem::path(m_pathName).stem().string();
}

CString CFileDialog::GetFileExt() const {
    const CString ext = std::filesystem::path(m_pathName).extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

int CFileDialog::DoModal() {
    if (m_hWnd || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return IDCANCEL;
    // Outlive the dialog, whose queued checks use them.
    SelectionWatch watch;
    std::function<void()> checkSelection;
    OrvWindow* owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    ChooserFileDialog chooser(DialogParentWidget(owner));
    chooser.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    const bool multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    chooser.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    // The checks of OK are the program's own (below), with its boxes.
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    chooser.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const CString& f : NameFilters(m_filter))
        filters << ToQt(f);
    if (!filters.isEmpty())
        chooser.setNameFilters(filters);
    chooser.setWindowTitle(m_ofn.lpstrTitle ? ToQt(m_ofn.lpstrTitle)
                                            : QString(m_open ? "Open" : "Save As"));
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        chooser.setDirectory(ToQt(m_ofn.lpstrInitialDir));
    if (!m_fileName.empty())
        chooser.selectFile(ToQt(m_fileName));

    const ExtraProc requests = [&chooser](OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                                          bool* handled) -> LRESULT {
        *handled = true;
        switch (message) {
        case CDM_GETSPEC:
            return CopyRequested(FromQt(chooser.TypedName()), wParam, lParam);
        case CDM_GETFOLDERPATH:
            return CopyRequested(FromQt(chooser.directory().absolutePath()), wParam, lParam);
        case CDM_GETFILEPATH:
            return CopyRequested(FromQt(chooser.CurrentPath()), wParam, lParam);
        case CDM_SETCONTROLTEXT:
            if (OrvWindow* control = ChildById(w, static_cast<int>(wParam))) {
                control->native->SetText(control,
                                         lParam ? reinterpret_cast<const char*>(lParam) : "");
                return TRUE;
            }
            return FALSE;
        case CDM_HIDECONTROL:
            if (OrvWindow* control = ChildById(w, static_cast<int>(wParam))) {
                ObjectOf(control)->ShowWindow(SW_HIDE);
                return TRUE;
            }
            return FALSE;
        default:
            *handled = false;
            return 0;
        }
    };
    OrvWindow* top = AdoptDialog(
        &chooser, owner, [&chooser] { chooser.accept(); }, [&chooser] { chooser.reject(); },
        requests);
    AdoptFileDialogControls(&chooser, top);

    // This object's window: the child template under the standard controls,
    // or an empty child window.
    CWnd* const parent = m_pParentWnd;
    m_pParentWnd = ObjectOf(top);
    const bool withTemplate = (m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName;
    if (withTemplate) {
        m_templateId = static_cast<UINT>(reinterpret_cast<uintptr_t>(m_ofn.lpTemplateName));
        CreateFromTemplate(FALSE, TRUE);
    }
    m_pParentWnd = parent;
    if (!m_hWnd)
        Attach(CreateDialogWindow("", WS_CHILD | DS_CONTROL, 0, MakeDialogFont("Arial", 8), CRect(),
                                  top));
    if (withTemplate && m_hWnd) {
        m_hWnd->widget->setMinimumSize(m_hWnd->widget->size());
        if (auto* grid = qobject_cast<QGridLayout*>(chooser.layout()))
            grid->addWidget(m_hWnd->widget, grid->rowCount(), 0, 1, grid->columnCount());
        ShowWindow(SW_SHOW);
    }
    // Its size settles now, so that OnInitDone can place it.
    if (chooser.layout())
        chooser.layout()->activate();
    chooser.resize(chooser.sizeHint().expandedTo(chooser.minimumSizeHint()));
    // Free to change its size while it initialises (below).
    if (withTemplate && m_hWnd)
        m_hWnd->widget->setMinimumSize(0, 0);
    OrvWindow* const self = m_hWnd;
    auto notify = [top, self](int code) -> LRESULT {
        NMHDR header{top, 0, code};
        return IsLive(self) ? Send(self, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)) : 0;
    };
    SendMessage(WM_INITDIALOG);
    // The child window keeps the size its initialisation gave it: the
    // standard controls take the width, the pane its own height.
    if (withTemplate && IsLive(self)) {
        QWidget* pane = self->widget;
        pane->setMinimumSize(pane->width(), pane->height());
        pane->setMaximumHeight(pane->height());
        if (chooser.layout())
            chooser.layout()->activate();
        chooser.resize(chooser.sizeHint().expandedTo(chooser.minimumSizeHint()));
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

    chooser.onAccept = [this, &chooser, &watch, notify, tellSelection, multiple] {
        const QStringList files = chooser.selectedFiles();
        if (files.isEmpty())
            return;
        const QFileInfo info(files.first());
        if (info.isDir()) {
            chooser.Navigate();
            return;
        }
        const CString caption = FromQt(chooser.windowTitle());
        const auto notFound = [&caption](const CString& name) {
            ShowMessageBox(name + "\nFile not found.\nCheck the file name and try again.", caption,
                           MB_OK | MB_ICONEXCLAMATION);
        };
        // Every further file of a multiple selection must exist as well.
        if (multiple && (m_ofn.Flags & OFN_FILEMUSTEXIST))
            for (qsizetype i = 1; i < files.size(); ++i)
                if (!QFileInfo::exists(files[i])) {
                    notFound(FromQt(QFileInfo(files[i]).fileName()));
                    return;
                }
        CString path = FromQt(info.absoluteFilePath());
        if (!m_defaultExtension.empty() && info.suffix().isEmpty() &&
            !info.fileName().endsWith('.'))
            path += "." + m_defaultExtension;
        const std::filesystem::path file(path);
        if ((m_ofn.Flags & OFN_PATHMUSTEXIST) &&
            !std::filesystem::is_directory(file.parent_path())) {
            ShowMessageBox(file.parent_path().string() +
                               "\nThe folder does not exist.\nCheck the path and try again.",
                           caption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !std::filesystem::exists(file)) {
            notFound(file.filename().string());
            return;
        }
        if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && std::filesystem::exists(file) &&
            ShowMessageBox(file.filename().string() +
                               " already exists.\nDo you want to replace it?",
                           caption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        // A name typed and taken at once (no click in between) is first
        // shown as a selection would be, so that OK acts on this file.
        if (chooser.Selection() != watch.told)
            tellSelection();
        const CString previous = m_pathName;
        m_pathName = path;
        const bool keepOpen = notify(CDN_FILEOK) != 0;
        // The dialog object may have emptied the name when it kept itself
        // open; what it shows now is its selection.
        watch.told = chooser.Selection();
        if (keepOpen) {
            m_pathName = previous;
            return;
        }
        chooser.Finish();
    };

    const int result = RunChooser(
        chooser,
        [this, &chooser] {
            AnswererQuestion q;
            q.kind = m_open ? "open file dialog" : "save file dialog";
            q.caption = FromQt(chooser.windowTitle());
            q.text = FromQt(chooser.directory().absolutePath());
            q.value = FromQt(chooser.TypedName());
            return q;
        },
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
    CDialog::DestroyWindow();
    DestroyWindowRecord(top);
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CWnd* common = GetParent();
    if (!common || header->hwndFrom != common->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_FILEOK:
        *result = OnFileNameOK();
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}
