//-----------------------------------------------------------------------------
// The common dialogs over Qt's own dialogs (private to platform/): windows
// over the controls Qt built, so that the program addresses them by the
// window system's control ids, and the modal run that asks the scripted
// answerer each time a dialog waits for the user.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QDialog>
#include <QFileDialog>
#include <functional>
#include <string>

#include "platform/backend/answerer.h"
#include "platform/qt/undecodable_files.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {

// Standard control ids of the file dialog: the labels of the file-type
// list, of the file-name field and of the folder list, the file list and
// the file-name field (with IDOK and IDCANCEL).
inline constexpr int kFileTypeLabelId = 1089;
inline constexpr int kFileNameLabelId = 1090;
inline constexpr int kFolderLabelId = 1091;
inline constexpr int kFileListId = 1121;
inline constexpr int kFileNameId = 1152;

// A file dialog (always Qt's own, never the desktop's) whose OK first asks
// onAccept, which checks the name and then calls Navigate or Finish (or
// neither, to stay open).
class ChooserFileDialog : public QFileDialog {
public:
    explicit ChooserFileDialog(QWidget* parent);
    std::function<void()> onAccept;
    // Qt's own OK: enters a folder, or accepts.
    void Navigate() { QFileDialog::accept(); }
    void Finish() { QDialog::done(QDialog::Accepted); }
    // The text of the file-name field.
    QString TypedName() const;
    // What OK would take: the files marked in the list, else the names
    // typed in the file-name field (a full path as it is, a name in the
    // folder shown); the folder shown when there is neither.
    QStringList Selection() const;
    // The first of them.
    QString CurrentPath() const;
    // Calls changed when the list's current item or its marks change (Qt
    // tells of a click before the file-name field follows it).
    void WatchSelection(const std::function<void()>& changed);
    void SetTypedName(const QString& text);
    // Names marked as a click in the list marks them: the field shows them
    // as they are, with nothing of Qt's own completion or selection.
    void MarkNames(const QString& text);
    void accept() override;
    // A path the dialog gives (Selection, CurrentPath) as the file system
    // names it: a file listed by an undecodable name by its own bytes.
    std::string NativePath(const QString& path) const;
    // The file-name field's text with such names as their bytes.
    std::string NativeTypedNames() const;
    // Lists the folder's files of undecodable names anew.
    void RefreshUndecodable();
    // Marks the file of that name (bytes) in the list when it is one Qt
    // passed over; the file-name field shows it as Qt shows such names.
    void MarkNative(const std::string& name);

protected:
    // A click on a button of the dialog while the file-name field's list of
    // completions shows closes the list and presses the button: the user
    // who typed a name and clicks OK means OK, not only closing the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows marked in the list that are files of undecodable names.
    QModelIndexList MarkedUndecodable() const;
    // Such a file activated (a double click, Return) is taken as OK takes
    // it; Qt's own activation knows only the entries it listed.
    bool ActivatesUndecodable(QObject* watched, QEvent* event);
    // The field shows the names marked, those Qt passed over included.
    void ShowMarkedNames();
    // OK as Qt leaves it, or enabled where it knows no marked file.
    void UpdateOk();

    QWidget* m_completions = nullptr;
    UndecodableFilesModel* m_undecodable = nullptr;
};

// A window over a Qt dialog (class "#32770"): the dialog manager's
// messages, IDOK and IDCANCEL as commands, and further messages of its own.
using ExtraProc = std::function<LRESULT(OrvWindow*, UINT, WPARAM, LPARAM, bool*)>;
OrvWindow* AdoptDialog(QDialog* dialog, OrvWindow* owner, std::function<void()> ok,
                       std::function<void()> cancel, ExtraProc extra = nullptr);
// Windows over the file dialog's standard controls, children of the window
// of the dialog that holds it (top).
void AdoptFileDialogControls(QFileDialog* dialog, OrvWindow* top);
// The window of a child of w by control id; null for none.
OrvWindow* ChildById(OrvWindow* w, int id);

// Runs the dialog modally and returns its result. Under the scripted
// answerer, each time the dialog waits it asks the answerer (describe says
// what it shows) and apply carries the answer out (a task answer is run
// here); without an answer the dialog is cancelled.
int RunChooser(QDialog& dialog, const std::function<AnswererQuestion()>& describe,
               const std::function<void(const AnswererAnswer&)>& apply);

// The parent widget for a dialog owned by the window (the active window
// when there is none).
QWidget* DialogParentWidget(OrvWindow* owner);

} // namespace orv::backend
