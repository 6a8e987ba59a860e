//-----------------------------------------------------------------------------
// Windows over Qt's dialogs and their controls, and the scripted modal run.
//-----------------------------------------------------------------------------
#include "platform/qt/common_dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/backend/controls.h"
#include "platform/backend/dialog_manager.h"
#include "platform/backend/message_pump.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// Presents Qt dialogs and their inner controls as OrvWindow objects, so that code working with
// window messages, styles and control ids can drive them. AdoptDialog wraps the dialog, and
// AdoptFileDialogControls hangs its buttons, labels, list and name field under that window, where
// ChildById finds them. ChooserFileDialog is the file dialog itself; it adds rows for files whose
// names Qt cannot decode, and these need their own path lookup, OK state and activation.
// RunChooser runs a dialog modally and, when scripted, feeds it answers from timers inside the
// modal loop. The wrappers hold plain pointers to the Qt widgets and do not own them.
class AdoptedDialog : public NativeWindow {
public:
    AdoptedDialog(QDialog* dialog, std::function<void()> ok, std::function<void()> cancel,
                  ExtraProc extra)
        : m_dialog(dialog), m_ok(std::move(ok)), m_cancel(std::move(cancel)),
          m_extra(std::move(extra)) {}
    CString GetText(const OrvWindow*) const override { return FromQt(m_dialog->windowTitle()); }
    void SetText(OrvWindow* w, const CString& text) override {
        w->text = text;
        m_dialog->setWindowTitle(ToQt(text));
    }
    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override {
        // The extra procedure sees each message first, but its result counts only if it sets
        // *handled. The flag is read straight after the call and not reset here, so it must hold a
        // meaningful value by then.
        if (m_extra) {
            const LRESULT result = m_extra(w, message, wParam, lParam, handled);
            if (*handled)
                return result;
        }
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            *handled = true;
            (LOWORD(wParam) == IDOK ? m_ok : m_cancel)();
            return 0;
        }
        return DialogDefProc(w, message, wParam, lParam, handled);
    }

private:
    QDialog* m_dialog;
    std::function<void()> m_ok;
    std::function<void()> m_cancel;
    ExtraProc m_extra;
};

// A control whose text Qt keeps in its own way.
class AdoptedControl : public NativeWindow {
public:
    // Either function may be empty, as for the file list: the text then reads as empty, and a text
    // written is kept in the window's own field without reaching Qt.
    AdoptedControl(std::function<QString()> get, std::function<void(const QString&)> set)
        : m_get(std::move(get)), m_set(std::move(set)) {}
    CString GetText(const OrvWindow*) const override { return m_get ? FromQt(m_get()) : CString(); }
    void SetText(OrvWindow* w, const CString& text) override {
        w->text = text;
        if (m_set)
            m_set(ToQt(text));
    }

private:
    std::function<QString()> m_get;
    std::function<void(const QString&)> m_set;
};

// The file-name field: an edit as far as selection and text go. A text
// the program writes there names the file as typing it does, so the
// files marked in the list give way to it.
class AdoptedEdit : public EditNative {
public:
    AdoptedEdit(QLineEdit* edit, QFileDialog* dialog) : m_edit(edit), m_dialog(dialog) {}
    CString GetText(const OrvWindow*) const override { return FromQt(m_edit->text()); }
    void SetText(OrvWindow*, const CString& text) override {
        // SetTypedName clears the marks in the views before it writes the name. A plain
        // QFileDialog has no such step and gets the text alone.
        if (auto* chooser = dynamic_cast<ChooserFileDialog*>(m_dialog))
            chooser->SetTypedName(ToQt(text));
        else
            m_edit->setText(ToQt(text));
    }
    // Without a selection both ends are the cursor position, since QLineEdit reports a selection
    // start of -1 then. With "name" selected in "name.txt" the result is 0 and 4.
    void GetSel(int* start, int* end) const override {
        *start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        *end = *start + static_cast<int>(m_edit->selectedText().size());
    }
    // A negative start drops the selection, and a negative or too large end means the end of the
    // text. For a text of 8 characters, (0, -1) selects all 8, while (10, 20) is clamped to
    // position 8 with length 0.
    void SetSel(int start, int end) override {
        const int length = static_cast<int>(m_edit->text().size());
        if (start < 0) {
            m_edit->deselect();
            return;
        }
        if (end < 0 || end > length)
            end = length;
        m_edit->setSelection(std::min(start, length), end - std::min(start, length));
    }
    void ScrollCaret() override {}
    LRESULT DefProc(OrvWindow*, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override {
        LRESULT result = 0;
        *handled = SelectionMessage(message, wParam, lParam, &result);
        return result;
    }

private:
    QLineEdit* m_edit;
    QFileDialog* m_dialog;
};

// Keeps a button disabled while its window is disabled by the program:
// the file dialog enables its OK button again by its own rules whenever
// the name or the selection changes, the program's choice goes first.
class ProgramDisabledState : public QObject {
public:
    // The button is the QObject parent, so this filter is deleted along with it and whoever
    // creates it need not keep the pointer.
    ProgramDisabledState(QWidget* button, OrvWindow* w) : QObject(button), m_window(w) {
        button->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window may be gone before the button, hence the check before its style is read.
        // Disabling the button here sends another EnabledChange, but by then isEnabled() is false,
        // so the nesting ends after one step.
        if (event->type() == QEvent::EnabledChange && IsLive(m_window) &&
            (m_window->style & WS_DISABLED)) {
            auto* button = static_cast<QWidget*>(watched);
            if (button->isEnabled())
                button->setEnabled(false);
        }
        // The event goes on to the button in either case, which still has to repaint for its new
        // state.
        return false;
    }

private:
    OrvWindow* m_window;
};

DWORD ChildStyle(QWidget* widget, bool tabStop) {
    // Visibility is asked relative to the dialog: before the dialog is shown isVisible() is false
    // for every child, while isVisibleTo() tells whether the child will appear with it.
    return WS_CHILD | (widget->isVisibleTo(widget->window()) ? WS_VISIBLE : 0) |
           (tabStop ? WS_TABSTOP : 0);
}

// A label or button of the file dialog whose text the dialog keeps as the
// label of that kind (it would put its own text back otherwise).
OrvWindow* AdoptLabelled(QFileDialog* dialog, OrvWindow* top, QWidget* widget,
                         const char* className, DWORD style, int id,
                         QFileDialog::DialogLabel label) {
    if (!widget)
        return nullptr;
    // Reading goes to the widget itself, writing through the dialog's label. Whatever is not a
    // button is cast to QLabel unchecked, so only those two kinds of widget may be passed.
    auto text = [widget] {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        return static_cast<QLabel*>(widget)->text();
    };
    return AdoptWidget(
        widget,
        std::make_unique<AdoptedControl>(
            text, [dialog, label](const QString& value) { dialog->setLabelText(label, value); }),
        className, style, id, top);
}

// The dialog widened, as far as its screen allows, until the name column
// of the details list shows the folder's longest name whole (the column
// takes what the other columns leave). Measured once the dialog is laid
// out on the screen.
void WidenForNames(QTreeView* details, const QAbstractItemModel* files) {
    QWidget* dialog = details->window();
    // A hidden dialog gets one more try from the event loop and is then left alone, so one that
    // stays hidden does not keep timers running. With the view as context, the timer is dropped if
    // the view is destroyed first.
    if (!dialog->isVisible()) {
        QTimer::singleShot(0, details, [details, files] {
            if (details->window()->isVisible())
                WidenForNames(details, files);
        });
        return;
    }
    const QModelIndex root = details->rootIndex();
    int widest = 0;
    for (int row = 0; row < files->rowCount(root); ++row)
        widest = std::max(widest, details->sizeHintForIndex(files->index(row, 0, root)).width());
    // The name column stretches, so each pixel added to the dialog goes to it. With a longest name
    // of 300 and a column of 220, 80 are missing.
    const int missing = widest - details->header()->sectionSize(0);
    if (missing <= 0)
        return;
    const QScreen* screen = dialog->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame, not the bare widget, is held to the screen's available width. If 80 are missing
    // but the frame is 1900 wide on 1920, the dialog grows by 20 and the longest name stays cut.
    const int wider = std::min(missing, available.width() - dialog->frameGeometry().width());
    if (wider <= 0)
        return;
    dialog->resize(dialog->width() + wider, dialog->height());
    // Kept on the screen: moved left by what now passes its right edge.
    const int beyond = dialog->frameGeometry().right() - available.right();
    // The frame is no wider than the available area after the capped growth, so lining up the
    // right edges does not push the left edge off the screen.
    if (beyond > 0)
        dialog->move(dialog->x() - beyond, dialog->y());
}

// Room for the details list at the default size: the size, type and date
// columns as wide as their longest usual text, the name column taking the
// rest of a dialog wide enough for all four. Once a folder is read, a size,
// type or date column widens to its longest text there (the types are the
// system's own descriptions, "plain text document" and longer), so no text
// in them is cut.
void ShowDetailsWhole(QFileDialog* dialog) {
    constexpr int kMinimumWidth = 760;
    constexpr int kMinimumHeight = 420;
    // Only ever enlarges: a dialog already wider or higher than the minimum keeps that dimension.
    dialog->resize(std::max(dialog->width(), kMinimumWidth),
                   std::max(dialog->height(), kMinimumHeight));
    auto* details = dialog->findChild<QTreeView*>("treeView");
    // The code below addresses columns 1 to 3 by number, so a missing tree view or a shorter
    // header ends the work here, with just the dialog's size changed.
    if (!details || details->header()->count() < 4)
        return;
    QHeaderView* header = details->header();
    const QFontMetrics metrics(details->font());
    // The cell's margins and the sort arrow of the header.
    constexpr int kPadding = 24;
    const QString longestDate =
        QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat);
    const int widths[] = {metrics.horizontalAdvance("1023.99 KiB"),
                          metrics.horizontalAdvance("plain text document"),
                          metrics.horizontalAdvance(longestDate)};
    // Qt would otherwise stretch the last column, and the date would compete with the name column
    // for the spare width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 3; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        // The wider of the sample text and the column's title decides, plus the padding. A sample
        // of 70 under a title of 40 gives 94.
        header->resizeSection(
            column, std::max(widths[column - 1],
                             metrics.horizontalAdvance(
                                 details->model()->headerData(column, Qt::Horizontal).toString())) +
                        kPadding);
    }
    // The list's rows: the file system model's, with the files of names it
    // cannot decode after them.
    const QAbstractItemModel* files = details->model();
    // Rows are read from the proxy, but directoryLoaded is a signal of the file system model
    // beneath it. Without a proxy over such a model the columns keep the widths set above.
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(files);
    auto* system = qobject_cast<QFileSystemModel*>(proxy ? proxy->sourceModel() : nullptr);
    if (!system)
        return;
    // Runs for each folder loaded, for as long as the view lives. Columns only widen, so a folder
    // with short texts keeps the widths an earlier one needed.
    QObject::connect(system, &QFileSystemModel::directoryLoaded, details, [details, files] {
        const QFontMetrics font(details->font());
        const QModelIndex root = details->rootIndex();
        QHeaderView* sections = details->header();
        for (int column = 1; column <= 3; ++column) {
            int widest = 0;
            for (int row = 0; row < files->rowCount(root); ++row)
                widest = std::max(widest, font.horizontalAdvance(
                                              files->index(row, column, root).data().toString()));
            if (widest + kPadding > sections->sectionSize(column))
                sections->resizeSection(column, widest + kPadding);
        }
        // Comes last because widening the other columns takes width from the stretched name
        // column, and that remainder is what gets measured.
        WidenForNames(details, files);
    });
}

} // namespace

ChooserFileDialog::ChooserFileDialog(QWidget* parent) : QFileDialog(parent) {
    // Must come first: the child widgets looked up by name here and in the other methods exist
    // only in Qt's own dialog, not in the platform's.
    setOption(QFileDialog::DontUseNativeDialog);
    m_undecodable = new UndecodableFilesModel(this);
    // Set before the views are wired up below. A view given a new model gets a new selection model
    // too, which would leave earlier connections on the old one, and ShowDetailsWhole needs to
    // find the proxy in place.
    setProxyModel(m_undecodable);
    connect(this, &QFileDialog::filterSelected, this, [this] { RefreshUndecodable(); });
    // Now, after Qt's own judgement, and once more after whatever else Qt
    // does for the same change.
    const auto updateOk = [this] {
        UpdateOk();
        QTimer::singleShot(0, this, [this] { UpdateOk(); });
    };
    // The names of a multiple selection are not cut at any length.
    if (auto* edit = findChild<QLineEdit*>("fileNameEdit")) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        // The completion popup is watched so that eventFilter can pass on a press that lands
        // outside it, on one of the dialog's buttons.
        if (QCompleter* completer = edit->completer()) {
            m_completions = completer->popup();
            m_completions->installEventFilter(this);
        }
        connect(edit, &QLineEdit::textChanged, this, updateOk);
    }
    for (const char* name : {"listView", "treeView"})
        if (auto* view = findChild<QAbstractItemView*>(name)) {
            // Both are needed: key presses arrive at the view, mouse events at its viewport.
            view->installEventFilter(this);
            view->viewport()->installEventFilter(this);
        }
    if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, updateOk] {
                    // The names go into the field first, so that the OK button is then judged with
                    // the field already matching the marks.
                    ShowMarkedNames();
                    updateOk();
                });
    ShowDetailsWhole(this);
}

void ChooserFileDialog::RefreshUndecodable() {
    m_undecodable->Refresh();
}

void ChooserFileDialog::MarkNative(const std::string& name) {
    const QModelIndex row = m_undecodable->RowOf(name);
    auto* list = findChild<QAbstractItemView*>("listView");
    // A name that is not listed leaves the present selection as it is.
    if (!row.isValid() || !list || !list->selectionModel())
        return;
    // Whole rows are selected because selectedRows(), which the other methods read, reports only
    // rows selected in all their columns.
    list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
}

QModelIndexList ChooserFileDialog::MarkedUndecodable() const {
    QModelIndexList marked;
    if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
        for (const QModelIndex& row : list->selectionModel()->selectedRows())
            if (m_undecodable->IsUndecodable(row))
                marked << row;
    return marked;
}

std::string ChooserFileDialog::NativePath(const QString& path) const {
    // Marked rows are tried first, so the marked file decides where the displayed path alone might
    // not. Next comes a lookup by path only, and last the plain conversion of the text.
    for (const QModelIndex& row : MarkedUndecodable())
        if (std::optional<std::string> native = m_undecodable->NativePath(path, row))
            return *native;
    return m_undecodable->NativePath(path).value_or(FromQt(path));
}

std::string ChooserFileDialog::NativeTypedNames() const {
    const QString typed = TypedName();
    // The lookup needs a full path, so the name is resolved against the current folder. If the
    // bytes equal the plain conversion, the name is returned as typed, folder part included;
    // otherwise only the file name of the native path is.
    const auto native = [this](const QString& name) {
        const QString path = directory().absoluteFilePath(name);
        const std::string bytes = NativePath(path);
        return bytes == FromQt(path) ? FromQt(name)
                                     : std::filesystem::path(bytes).filename().string();
    };
    if (!typed.contains(QLatin1Char('"')))
        return native(typed);
    // Several names, each in double quotes, as the field shows them.
    std::string names;
    // Splitting at the quotes puts the names at odd positions: "a" "b" gives an empty part, a, a
    // space, b and an empty part, so parts 1 and 3 are taken and the blanks between names are
    // skipped.
    const QStringList parts = typed.split(QLatin1Char('"'));
    for (qsizetype i = 1; i < parts.size(); i += 2)
        names += (names.empty() ? "\"" : " \"") + native(parts[i]) + "\"";
    return names;
}

void ChooserFileDialog::ShowMarkedNames() {
    auto* edit = findChild<QLineEdit*>("fileNameEdit");
    auto* list = findChild<QAbstractItemView*>("listView");
    // A field with the focus is left alone, so that a name being typed is not overwritten. Without
    // an undecodable file among the marked ones, the text is left to Qt.
    if (!edit || !list || !list->selectionModel() || edit->hasFocus() || !edit->isVisible() ||
        MarkedUndecodable().isEmpty())
        return;
    const auto* files = qobject_cast<const QFileSystemModel*>(m_undecodable->sourceModel());
    QStringList names;
    // Folders are left out. Undecodable rows are accepted before the file system model is asked,
    // so only other rows are mapped to it.
    for (const QModelIndex& row : list->selectionModel()->selectedRows())
        if (m_undecodable->IsUndecodable(row) ||
            (files && !files->isDir(m_undecodable->mapToSource(row))))
            names << row.data().toString();
    // A single name stays bare, while two become "a.txt" "b.txt", the form NativeTypedNames takes
    // apart again.
    if (names.size() > 1)
        for (QString& name : names)
            name = QLatin1Char('"') + name + QLatin1Char('"');
    edit->setText(names.join(QLatin1Char(' ')));
}

void ChooserFileDialog::UpdateOk() {
    auto* box = findChild<QDialogButtonBox*>("buttonBox");
    QAbstractButton* ok = nullptr;
    if (box)
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                ok = b;
    // This method only ever turns the button on, and only while an undecodable file is marked. In
    // all other cases Qt's own decision stands.
    if (!ok || ok->isEnabled() || MarkedUndecodable().isEmpty())
        return;
    // Qt refuses a file it did not list; every file named exists here.
    const QStringList files = selectedFiles();
    std::error_code error;
    // One name that is not a regular file keeps the button disabled. With the error_code overload
    // a failed lookup counts as false instead of throwing.
    for (const QString& file : files)
        if (!std::filesystem::is_regular_file(NativePath(file), error))
            return;
    // If the program has disabled the window of this button, ProgramDisabledState reacts to the
    // change and switches it off again.
    ok->setEnabled(!files.isEmpty());
}

bool ChooserFileDialog::ActivatesUndecodable(QObject* watched, QEvent* event) {
    // The watched object may be the view or its viewport, whose parent is the view. The
    // comparisons further down tell which of the two it was.
    QAbstractItemView* view = qobject_cast<QAbstractItemView*>(watched);
    if (!view && watched->parent())
        view = qobject_cast<QAbstractItemView*>(watched->parent());
    if (!view)
        return false;
    if (event->type() == QEvent::KeyPress && watched == view) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = view->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            m_undecodable->IsUndecodable(current)) {
            // The entry the keys moved to is the one taken, marked or not.
            if (view->selectionModel() &&
                !view->selectionModel()->isRowSelected(current.row(), current.parent()))
                view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
            accept();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == view->viewport()) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // indexAt() expects viewport coordinates, which is why only double clicks delivered to the
        // viewport are considered.
        if (click->button() == Qt::LeftButton &&
            m_undecodable->IsUndecodable(view->indexAt(click->position().toPoint()))) {
            accept();
            return true;
        }
    }
    return false;
}

bool ChooserFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (ActivatesUndecodable(watched, event))
        return true;
    if (watched == m_completions && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // An open popup receives presses made outside it too, with positions relative to itself,
        // so a press on a dialog button would merely close the popup. The widget under the pointer
        // is looked up, then its parents, until a button is found.
        if (!m_completions->rect().contains(press->position().toPoint())) {
            QAbstractButton* button = nullptr;
            for (QWidget* w = QApplication::widgetAt(press->globalPosition().toPoint());
                 w && !button; w = w->parentWidget())
                button = qobject_cast<QAbstractButton*>(w);
            if (button && button->window() == this && button->isEnabled()) {
                m_completions->hide();
                // The click waits for the event loop, so the press has been dealt with and the
                // popup is hidden before the button acts, perhaps closing the dialog. The button
                // as context cancels the click if it is destroyed first.
                QTimer::singleShot(0, button, [button] { button->click(); });
                return true;
            }
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

QString ChooserFileDialog::TypedName() const {
    const auto* edit = findChild<QLineEdit*>("fileNameEdit");
    return edit ? edit->text() : QString();
}

QStringList ChooserFileDialog::Selection() const {
    QStringList files = selectedFiles();
    // The result is never empty: with nothing selected it holds the current folder. CurrentPath
    // depends on this, since first() needs an element.
    if (files.isEmpty())
        files << directory().absolutePath();
    return files;
}

QString ChooserFileDialog::CurrentPath() const {
    return Selection().first();
}

void ChooserFileDialog::WatchSelection(const std::function<void()>& changed) {
    // currentChanged covers the current entry, the selection model the marking of further files.
    // One click can fire both, so the callback must bear being called twice. It is copied into the
    // connections and need not outlive this call.
    connect(this, &QFileDialog::currentChanged, this, [changed](const QString&) { changed(); });
    if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [changed] { changed(); });
}

void ChooserFileDialog::SetTypedName(const QString& text) {
    // A name typed replaces a file marked in the list (a preset name).
    for (auto* view : findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    if (auto* edit = findChild<QLineEdit*>("fileNameEdit"))
        edit->setText(text);
}

void ChooserFileDialog::MarkNames(const QString& text) {
    for (auto* view : findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    if (auto* edit = findChild<QLineEdit*>("fileNameEdit")) {
        // Unlike in SetTypedName, the field's signals are blocked while the text changes, so
        // neither the OK update nor other listeners to textChanged run for it. Clearing the
        // selection above still notifies as usual.
        const QSignalBlocker quiet(edit);
        edit->setText(text);
    }
}

void ChooserFileDialog::accept() {
    // A handler, if set, replaces the default step entirely. Return and double click on an
    // undecodable file also arrive here.
    if (onAccept)
        onAccept();
    else
        Navigate();
}

OrvWindow* AdoptDialog(QDialog* dialog, OrvWindow* owner, std::function<void()> ok,
                       std::function<void()> cancel, ExtraProc extra) {
    // "#32770" is the class name Windows gives its dialog boxes, so code that looks for a dialog
    // by class finds this one. The callbacks are moved into the wrapper and live as long as it
    // does.
    OrvWindow* w = AdoptWidget(
        dialog,
        std::make_unique<AdoptedDialog>(dialog, std::move(ok), std::move(cancel), std::move(extra)),
        "#32770", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, owner);
    w->dialog = std::make_unique<DialogState>();
    return w;
}

void AdoptFileDialogControls(QFileDialog* dialog, OrvWindow* top) {
    // Controls are found by the object names Qt gives them, and one that is not found is skipped,
    // so ChildById returns null for its id.
    if (auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox")) {
        QAbstractButton* accept = nullptr;
        // The accepting button is searched by role, since it may be an Open or a Save button;
        // Cancel is the same standard button in both cases.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                accept = b;
        QAbstractButton* cancel = box->button(QDialogButtonBox::Cancel);
        if (accept)
            if (OrvWindow* ok = AdoptLabelled(dialog, top, accept, "Button",
                                              ChildStyle(accept, true) | BS_DEFPUSHBUTTON, IDOK,
                                              QFileDialog::Accept))
                new ProgramDisabledState(accept, ok);
        if (cancel)
            AdoptLabelled(dialog, top, cancel, "Button", ChildStyle(cancel, true), IDCANCEL,
                          QFileDialog::Reject);
    }
    const struct {
        const char* name;
        int id;
        QFileDialog::DialogLabel label;
    } labels[] = {{"fileTypeLabel", kFileTypeLabelId, QFileDialog::FileType},
                  {"fileNameLabel", kFileNameLabelId, QFileDialog::FileName},
                  {"lookInLabel", kFolderLabelId, QFileDialog::LookIn}};
    for (const auto& l : labels)
        if (auto* widget = dialog->findChild<QLabel*>(l.name))
            AdoptLabelled(dialog, top, widget, "Static", ChildStyle(widget, false), l.id, l.label);
    // In Qt's dialog this stack holds both the list and the details view, so one id stands for the
    // file list whichever is shown.
    if (auto* files = dialog->findChild<QStackedWidget*>("stackedWidget"))
        AdoptWidget(files, std::make_unique<AdoptedControl>(nullptr, nullptr), "SysListView32",
                    ChildStyle(files, true), kFileListId, top);
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
        AdoptWidget(name, std::make_unique<AdoptedEdit>(name, dialog), "Edit",
                    ChildStyle(name, true), kFileNameId, top);
}

OrvWindow* ChildById(OrvWindow* w, int id) {
    if (!IsLive(w))
        return nullptr;
    // Looks at direct children only, and the first one wins if two share an id.
    for (OrvWindow* child : w->children)
        if (child->id == id)
            return child;
    return nullptr;
}

int RunChooser(QDialog& dialog, const std::function<AnswererQuestion()>& describe,
               const std::function<void(const AnswererAnswer&)>& apply) {
    // The window the chooser is opened from is active again as it ends.
    const CActivationReturn giveBack;
    if (Answerer::IsScripting()) {
        // Asks again whenever the dialog is still open after an answer.
        auto ask = std::make_shared<std::function<void()>>();
        *ask = [&dialog, &describe, &apply, ask] {
            // The dialog may have closed between the queuing of the timer and its firing; no
            // further question is asked then.
            if (!dialog.isVisible())
                return;
            const std::optional<AnswererAnswer> answer = Answerer::AnswerChooser(describe());
            // Without an answer the dialog is cancelled, so that a scripted run does not wait in
            // the modal loop for a user.
            if (!answer) {
                dialog.reject();
                return;
            }
            // An answer carrying its own action is carried out by that action alone, and apply is
            // not called.
            if (answer->act)
                answer->act();
            else
                apply(*answer);
            // The next question is queued, not asked in a loop, so Qt can process the effects of
            // this answer first. There is no limit on the rounds: an answer that leaves the dialog
            // open is followed by another question.
            if (dialog.isVisible())
                QTimer::singleShot(0, &dialog, [ask] {
                    if (*ask)
                        (*ask)();
                });
        };
        // Queued before exec() because exec() blocks. The timer fires inside the modal loop, once
        // the dialog is visible, which the first check in the function requires.
        QTimer::singleShot(0, &dialog, [ask] {
            if (*ask)
                (*ask)();
        });
        // The function holds a shared pointer to itself, so it must be emptied after exec() or it
        // would never be freed. Emptying it also makes a timer still queued do nothing, which
        // matters because it refers to the dialog and both callbacks by reference.
        const int result = dialog.exec();
        *ask = nullptr;
        return result;
    }
    return dialog.exec();
}

QWidget* DialogParentWidget(OrvWindow* owner) {
    // A control as owner gives its top-level window. With neither a live owner nor an active
    // window the result is null, and the dialog then has no parent.
    if (IsLive(owner))
        return owner->widget->window();
    return QApplication::activeWindow();
}

} // namespace orv::backend
