//-----------------------------------------------------------------------------
// The grid control's window ("OrvSpreadSheet"): a QTableWidget without items
// that draws every cell from the control's data (text, number, check box,
// combo box and button cells, lock colours, the selection and the active
// cell), shows row 0 and column 0 as its headers, and turns mouse and keys
// into the control's input operations. Typing goes through a cell editor
// that refuses characters which cannot stand in the cell's number; the
// control's handler checks the whole text before the cell takes it.
//-----------------------------------------------------------------------------
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <charconv>
#include <cmath>

#include "base/text_encoding.h"
#include "platform/backend/app.h"
#include "platform/backend/controls.h"
#include "platform/backend/sheet.h"
#include "platform/qt/event_router.h"
#include "platform/qt/sheet_widget.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// Width of the drop-down arrow of a combo cell, in pixels.
constexpr int kComboArrowPx = 16;
// Longest number a numeric cell editor takes, in characters.
constexpr size_t kMaxNumberChars = 40;

// A COLORREF keeps red in its lowest byte, so 0x000000FF becomes QColor(255, 0, 0). The macros
// take the bytes apart; passing the number straight to QColor would swap red and blue.
QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Rounds to the nearest pixel, halves away from zero: 20.5 gives 21. Refresh compares this rounded
// size with the view's, so a size that was already applied is not set again.
int Px(double size) {
    return static_cast<int>(std::lround(size));
}

// The types that StartEdit opens a line editor for. Check and button cells answer to UserPress
// instead, and combo cells to OpenCombo.
bool IsTextType(int type) {
    return type == sheet::kTypeText || type == sheet::kTypeInteger || type == sheet::kTypeFloat;
}

// Whether the text may stand in a numeric cell while it is typed: digits,
// a minus sign in front where the cell takes negative numbers, and in a
// float cell a decimal point and at most the cell's decimals after it.
// Whether the number lies within the cell's bounds is checked when the
// editor closes, where the user is told so.
bool AcceptsNumber(const SheetCell& cell, const CString& text) {
    const bool isFloat = cell.type == sheet::kTypeFloat;
    // The size counts bytes, but every character accepted below is a single byte, so for a valid
    // number this is also its length in characters.
    if (text.size() > kMaxNumberChars)
        return false;
    size_t i = 0;
    // The sign depends on the lower bound alone: with a minimum of 0 the minus is refused, with -5
    // it is taken. A lone "-" passes, because the user has to type it before the digits.
    if (!text.empty() && text[0] == '-') {
        if ((isFloat ? cell.floatMin : static_cast<double>(cell.intMin)) >= 0)
            return false;
        i = 1;
    }
    size_t fraction = 0;
    bool point = false;
    // The loop starts after the sign, so a minus anywhere further on falls into the refusing
    // branch. Empty text skips the loop and is accepted, which lets the user clear the cell while
    // typing.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (point)
                ++fraction;
        } else if (c == '.' && isFloat && !point && cell.decimals > 0) {
            point = true;
        } else {
            return false;
        }
    }
    // With two decimals "1.25" counts a fraction of 2 and passes, while "1.255" counts 3 and is
    // refused. An integer cell never sets the point, so its fraction stays 0.
    return fraction <= static_cast<size_t>(cell.decimals);
}

// Whether the editor may change from `before` to `text`. A text cell takes
// at most its maximum of characters; a text already longer (from a file)
// may still be shortened.
bool AcceptsTyped(const SheetCell& cell, const CString& before, const CString& text) {
    if (cell.type == sheet::kTypeText) {
        // Counts characters, not the bytes of the UTF-8 text, so an accented letter uses up one
        // place of the maximum. A maximum of 0 or less means no limit. With a maximum of 5, a
        // loaded text of 9 characters may become 8, but not a different text of 9.
        const auto length = static_cast<int64_t>(CountCharacters(text));
        return cell.maxLength <= 0 || length <= cell.maxLength ||
               length < static_cast<int64_t>(CountCharacters(before));
    }
    return AcceptsNumber(cell, text);
}

// Declared ahead because the header and the delegate keep a pointer back to the widget that
// creates them.
class SheetWidget;

// Row 0 or column 0 of the grid, drawn from the control's cells.
class SheetHeader : public QHeaderView {
public:
    SheetHeader(Qt::Orientation orientation, SheetWidget* sheet);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    // Moves and releases are swallowed so that QHeaderView's own mouse handling does not act on
    // them. The whole header click is dealt with on the press.
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Reported as a double click on column 0 (a row header) or row 0 (a
    // column header).
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    SheetWidget* m_sheet;
};

// Paints the inner cells, those from (1, 1) on. It asks the control for each cell as it is painted
// and takes nothing from the model but the index, since the table holds no items.
class SheetDelegate : public QStyledItemDelegate {
public:
    // Created without a parent, so Qt does not delete it; the widget's destructor does.
    explicit SheetDelegate(SheetWidget* sheet) : QStyledItemDelegate(), m_sheet(sheet) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    SheetWidget* m_sheet;
};

// Joins the view to the control. The control holds cells, selection and active cell; the view
// holds sizes, hidden state, scrolling and the open editor. User actions go to the control's User
// methods, and its refresh callback brings the view up to date through Refresh. Model indexes
// start at 0 and control cells at 1, with 0 for the headers, so most crossings between them add or
// take away 1.
class SheetWidget : public QTableWidget, public NativeWindow {
public:
    SheetWidget(OrvWindow* w, QWidget* parent);
    ~SheetWidget() override;

    // Public because the headers, the delegate and the free functions at the end work on it
    // directly.
    SheetControl control;

    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override;
    void Created(OrvWindow*) override { Refresh(); }

    void Refresh();
    void HeaderPress(bool rows, int index, Qt::KeyboardModifiers modifiers);
    QLineEdit* Editor() const { return m_editor; }
    // In viewport coordinates, which is why the editor is a child of the viewport. A hidden cell
    // gives an empty rectangle.
    QRect CellRect(int col, int row) const { return visualRect(model()->index(row - 1, col - 1)); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool CellAt(const QPoint& pos, int* col, int* row) const;
    // Asked after calls into the control that can run the program's event handlers, since a
    // handler may destroy the window. When it is false the caller must return without touching
    // anything more.
    bool Alive() const { return IsLive(m_window); }
    int16_t ShiftState() const;
    void GridKey(UINT key);
    void MoveBy(int dCol, int dRow, bool extend);
    void MoveTo(int col, int row);
    // The active cell's whole row (or column) selected, as its header's click would.
    void SelectLine(bool row);
    // With replace the editor opens empty for a character just typed; without it, the editor opens
    // on the cell's present text.
    void StartEdit(bool replace);
    // Takes the editor's text into the cell; false when the control
    // refused it (the editor stays open, its text selected) or the grid went.
    bool CommitEdit(bool refocus);
    // The editor's text refused or taken when the focus leaves the grid: a
    // refused text is dropped and the user told once the focus has moved.
    void CommitOnFocusOut();
    // Closes the editor and drops its text. It leaves m_editCol, m_editRow and m_editStart as they
    // are, and both commit paths still read them afterwards.
    void CancelEdit();
    void EditorKey(UINT key);
    void EditorChar(UINT ch);
    // The selected characters of the editor, or the caret position twice.
    void EditorSelection(int* start, int* end) const;
    // Replaces the range by text if the result is allowed, else beeps.
    void EditorReplace(int start, int end, const CString& text);
    void OpenCombo(int col, int row);
    void ApplyFont();
    // The corner above the row headers shows the text of cell (0, 0).
    void PaintCorner();

    // The window this widget stands for; events are raised on it, and Alive tests it.
    OrvWindow* m_window;
    QAbstractButton* m_corner = nullptr;
    // Owned here, because setItemDelegate does not take ownership.
    SheetDelegate* m_delegate;
    // Also the mode switch for the keyboard: while it is set, keys and characters go to the
    // editor, otherwise to the grid.
    QLineEdit* m_editor = nullptr;
    // The cell under the editor. It is kept apart from the active cell, which may change while the
    // text is being checked.
    int m_editCol = 0, m_editRow = 0;
    // The cell's text when the editor opened. A text equal to it is neither checked nor written
    // back.
    CString m_editStart;
    // Anchor of a dragged block and of header selections.
    int m_anchorCol = 0, m_anchorRow = 0;
    // Set by a press on a cell when the control allows block selection; cleared on release.
    bool m_dragging = false;
    // Set once the pointer has left the anchor cell, so that a plain click does not end as a block
    // of one cell.
    bool m_dragged = false;
    // End of a block stretched from the active cell with Shift and arrows.
    int m_extendCol = 0, m_extendRow = 0;
    // Set when the key just pressed has been dealt with, so that the WM_CHAR following it does not
    // open an editor.
    bool m_swallowChars = false;
    // While the control checks a typed text (and may show a message).
    bool m_checking = false;
};

// ---- Header --------------------------------------------------------------------

SheetHeader::SheetHeader(Qt::Orientation orientation, SheetWidget* sheet)
    : QHeaderView(orientation, sheet), m_sheet(sheet) {
    // Sizes come from the control through Refresh; the user cannot drag them.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

void SheetHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const SheetControl& control = m_sheet->control;
    const bool columns = orientation() == Qt::Horizontal;
    // Section numbers start at 0 and the control's cells at 1: section 4 of the horizontal header
    // shows cell (5, 0), section 4 of the vertical one cell (0, 5).
    const int col = columns ? logicalIndex + 1 : 0;
    const int row = columns ? 0 : logicalIndex + 1;
    // The view's counts follow the control's in Refresh, so for a moment a section can exist whose
    // column or row is already gone. Its text must not be asked for.
    if (col > control.Cols() || row > control.Rows())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = ToQt(control.DisplayText(col, row));
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

void SheetHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = logicalIndexAt(event->position().toPoint());
    // Beyond the last section logicalIndexAt gives -1, and the press is ignored. The index is
    // passed on counted from 0; HeaderPress adds the 1.
    if (index >= 0)
        m_sheet->HeaderPress(orientation() == Qt::Vertical, index, event->modifiers());
}

void SheetHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = logicalIndexAt(event->position().toPoint());
    if (index < 0)
        return;
    if (orientation() == Qt::Vertical)
        m_sheet->control.UserDoubleClick(0, index + 1);
    else
        m_sheet->control.UserDoubleClick(index + 1, 0);
}

// ---- Cells ---------------------------------------------------------------------

void SheetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const SheetControl& control = m_sheet->control;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // As in the headers, the view may still have cells that the control has dropped; Cell must not
    // be called for them.
    if (col > control.Cols() || row > control.Rows())
        return;
    const SheetCell& cell = control.Cell(col, row);
    QStyle* style = m_sheet->style();
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, ToColor(cell.backColor));
    // The highlight is laid half transparent over the cell's own colour, so a selected cell still
    // shows its back colour.
    if (control.InSelection(col, row)) {
        QColor highlight = m_sheet->palette().color(QPalette::Highlight);
        highlight.setAlpha(90);
        painter->fillRect(rect, highlight);
    }
    painter->setPen(ToColor(cell.foreColor));
    const QRect textRect = rect.adjusted(3, 0, -3, 0);
    switch (cell.type) {
    case sheet::kTypeCheck: {
        QStyleOptionButton box;
        box.initFrom(m_sheet);
        const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_sheet);
        // Puts the indicator in the middle of the cell: with the centre at x = 50 and an indicator
        // 16 wide it starts at 42.
        box.rect = QRect(rect.center().x() - indicator.width() / 2,
                         rect.center().y() - indicator.height() / 2, indicator.width(),
                         indicator.height());
        // Only the text "1" counts as checked; an empty text or any other value is drawn
        // unchecked. A locked cell loses the enabled state and appears greyed.
        box.state =
            QStyle::State_Enabled | (cell.text == "1" ? QStyle::State_On : QStyle::State_Off);
        if (cell.locked)
            box.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_sheet);
        break;
    }
    case sheet::kTypeButton: {
        QStyleOptionButton button;
        button.initFrom(m_sheet);
        button.rect = rect.adjusted(1, 1, -1, -1);
        button.text = ToQt(cell.buttonText);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette.setColor(QPalette::ButtonText, ToColor(cell.buttonColor));
        style->drawControl(QStyle::CE_PushButton, &button, painter, m_sheet);
        break;
    }
    case sheet::kTypeCombo: {
        // QRect's right() is the last pixel inside. For a cell from 0 to 99 the arrow starts at 99
        // - 16 + 1 = 84 and fills 84 to 99. The press test in mousePressEvent uses the same strip,
        // so the two must change together.
        const QRect arrowBox(rect.right() - kComboArrowPx + 1, rect.top(), kComboArrowPx,
                             rect.height());
        // The strip of the arrow is kept free even in a locked cell, where no arrow is drawn, so
        // locking does not shift or shorten the text.
        const QRect itemRect = textRect.adjusted(0, 0, -kComboArrowPx, 0);
        painter->drawText(itemRect, Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(ToQt(control.DisplayText(col, row)),
                                                            Qt::ElideRight, itemRect.width()));
        if (!cell.locked) {
            QStyleOption arrow;
            arrow.initFrom(m_sheet);
            arrow.rect = arrowBox.adjusted(3, 3, -3, -3);
            arrow.palette.setColor(QPalette::ButtonText, ToColor(cell.foreColor));
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, m_sheet);
        }
        break;
    }
    default: {
        // Numbers stand on the right, as they do in the editor, so the text does not jump when
        // StartEdit opens over the cell.
        const bool number = cell.type == sheet::kTypeInteger || cell.type == sheet::kTypeFloat;
        const QString text = ToQt(control.DisplayText(col, row));
        painter->drawText(
            textRect, Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft),
            painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        break;
    }
    }
    // Drawn last so that the cell's content cannot cover it. The pen is 2 pixels wide and the
    // frame is drawn 1 pixel inside, which keeps it within the cell; outside it would leave traces
    // on the neighbours.
    if (col == control.ActiveCol() && row == control.ActiveRow()) {
        QPen pen(m_sheet->palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// ---- The window ----------------------------------------------------------------

SheetWidget::SheetWidget(OrvWindow* w, QWidget* parent)
    : QTableWidget(parent), m_window(w), m_delegate(new SheetDelegate(this)) {
    // The headers replace the table's own ones before anything is sized, since Refresh writes the
    // sizes of row 0 and column 0 to them.
    setHorizontalHeader(new SheetHeader(Qt::Horizontal, this));
    setVerticalHeader(new SheetHeader(Qt::Vertical, this));
    setItemDelegate(m_delegate);
    // The control keeps the selection and SheetDelegate draws it. The view's own selection and
    // edit triggers are off, so that neither competes with it or with StartEdit.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    // The table's corner button has no accessor, so it is looked up as the child button. Its
    // painting is taken over in eventFilter.
    m_corner = findChild<QAbstractButton*>();
    if (m_corner)
        m_corner->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    // Tab is handled in GridKey, after the program's key handler has seen it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Connected before the first Refresh. The destructor takes both callbacks away again, because
    // refresh captures this widget.
    control.raise = [w](CSheetEvent& event) { RaiseSheetEvent(w, event); };
    control.refresh = [this] { Refresh(); };
    ApplyFont();
}

SheetWidget::~SheetWidget() {
    // Nothing reaches the wrapper while the window goes, not even a typed
    // value of an open editor.
    control.raise = nullptr;
    control.refresh = nullptr;
    // The base class destroys the corner button later, when this class's eventFilter no longer
    // exists.
    if (m_corner)
        m_corner->removeEventFilter(this);
    // The filter goes first: deleting a focused editor sends a focus loss, which would otherwise
    // start CommitOnFocusOut in the middle of the destructor.
    if (m_editor) {
        m_editor->removeEventFilter(this);
        delete m_editor;
    }
    delete m_delegate;
}

void SheetWidget::ApplyFont() {
    QFont font(ToQt(control.FontName()));
    font.setPointSizeF(control.FontSize());
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);
    // An open editor was given its own font in StartEdit, so it has to be told of a change
    // separately.
    if (m_editor)
        m_editor->setFont(font);
}

void SheetWidget::Refresh() {
    // A reference, not a copy: the changes noted by the control are read here, and the assignment
    // further down clears them in the control itself.
    SheetDirty& dirty = control.Dirty();
    // While redrawing is off, painting stops and the dirty flags stay set. They add up until a
    // Refresh with redrawing on applies them all at once.
    if (!control.Redraw()) {
        setUpdatesEnabled(false);
        return;
    }
    const int cols = control.Cols();
    const int rows = control.Rows();
    // An editor whose cell is going away is closed before the counts shrink, and its text is
    // dropped.
    if (dirty.counts) {
        if (m_editor && (m_editCol > cols || m_editRow > rows))
            CancelEdit();
        setColumnCount(cols);
        setRowCount(rows);
    }
    // Added columns and rows start with the view's default size, so a change of the counts needs
    // the sizes too. Sizes that already match are skipped to spare the view a new layout.
    if (dirty.counts || dirty.sizes) {
        for (int col = 1; col <= cols; ++col)
            if (columnWidth(col - 1) != Px(control.ColWidth(col)))
                setColumnWidth(col - 1, Px(control.ColWidth(col)));
        for (int row = 1; row <= rows; ++row)
            if (rowHeight(row - 1) != Px(control.RowHeight(row)))
                setRowHeight(row - 1, Px(control.RowHeight(row)));
        // Column 0 and row 0 of the control are the headers here, so their sizes become the
        // header's width and height.
        verticalHeader()->setFixedWidth(Px(control.ColWidth(0)));
        horizontalHeader()->setFixedHeight(Px(control.RowHeight(0)));
    }
    // New rows and columns are shown by default, so changed counts also call for the hidden state
    // to be applied again.
    if (dirty.counts || dirty.hidden) {
        for (int col = 1; col <= cols; ++col)
            if (isColumnHidden(col - 1) != control.ColHidden(col))
                setColumnHidden(col - 1, control.ColHidden(col));
        for (int row = 1; row <= rows; ++row)
            if (isRowHidden(row - 1) != control.RowHidden(row))
                setRowHidden(row - 1, control.RowHidden(row));
        horizontalHeader()->setVisible(control.HeaderRowShown());
        verticalHeader()->setVisible(control.HeaderColShown());
    }
    if (dirty.font)
        ApplyFont();
    // Kept in a local because the flags are cleared before the scrolling below.
    const bool showActive = dirty.showActive;
    dirty = SheetDirty();
    const int activeCol = control.ActiveCol(), activeRow = control.ActiveRow();
    // An empty grid, or counts that have just shrunk, can leave the active cell outside the grid;
    // there is nothing to scroll to then.
    if (showActive && activeCol >= 1 && activeRow >= 1 && activeCol <= cols && activeRow <= rows) {
        // The view learns resized rows and columns only on a later turn of
        // the event loop: a column just added and widened would be scrolled
        // in only as far as it reached before.
        updateGeometries();
        scrollTo(model()->index(activeRow - 1, activeCol - 1));
    }
    // Column widths, hidden rows and scrolling may have moved the cell, so the editor is put back
    // over it.
    if (m_editor)
        m_editor->setGeometry(CellRect(m_editCol, m_editRow));
    // Ends the pause begun while redrawing was off. Everything is then repainted, since no items
    // exist whose changes the view could notice by itself.
    setUpdatesEnabled(true);
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (m_corner)
        m_corner->update();
}

int16_t SheetWidget::ShiftState() const {
    // The modifiers are added up as bits, so Ctrl+Shift sets both and the callers test each with a
    // mask.
    return static_cast<int16_t>((ShiftPressed() ? sheet::kShiftKey : 0) |
                                (ControlPressed() ? sheet::kCtrlKey : 0) |
                                (AltPressed() ? sheet::kAltKey : 0));
}

bool SheetWidget::CellAt(const QPoint& pos, int* col, int* row) const {
    // The position is in viewport coordinates. Space beyond the last cell gives an invalid index,
    // and then col and row are left untouched.
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return false;
    *col = index.column() + 1;
    *row = index.row() + 1;
    return *col <= control.Cols() && *row <= control.Rows();
}

// ---- Mouse ---------------------------------------------------------------------

void SheetWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The focus goes to the grid before the commit. The editor's focus loss then finds the grid
    // focused, so eventFilter does not commit and CommitEdit below does it once.
    setFocus(Qt::MouseFocusReason);
    int col = 0, row = 0;
    if (!CellAt(event->position().toPoint(), &col, &row))
        return;
    // A refused text keeps its editor open, and the press must then not move the active cell.
    if (!CommitEdit(true))
        return;
    const int options = control.SelectOptions();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Bit 4 of the options allows blocks. The active cell stays and forms one corner: active (2,
    // 3) and a click on (5, 1) select columns 2 to 5, rows 1 to 3.
    if ((mods & Qt::ShiftModifier) && (options & 4)) {
        control.UserSelect({std::min(col, control.ActiveCol()), std::min(row, control.ActiveRow()),
                            std::max(col, control.ActiveCol()), std::max(row, control.ActiveRow())},
                           false);
        return;
    }
    // Read before UserMoveTo makes the clicked cell the active one; the combo branch below needs
    // the state from before the click.
    const bool wasActive = col == control.ActiveCol() && row == control.ActiveRow();
    // Adding a block needs both bit 4 (blocks) and bit 8 (several selections), hence the
    // comparison with 12. Without both, Ctrl+click acts like a plain click and drops the
    // selection.
    const bool addBlock = (mods & Qt::ControlModifier) && (options & 12) == 12;
    if (!addBlock && control.IsBlockSelected())
        control.ClearSelectionQuiet();
    // The control may refuse to leave the active cell, and its handlers may close the window;
    // either ends the press before any click is reported.
    if (!control.UserMoveTo(col, row) || !Alive())
        return;
    // The next Shift+arrow starts from the clicked cell, not from the end of an older block.
    m_extendCol = col;
    m_extendRow = row;
    scrollTo(model()->index(row - 1, col - 1));
    control.UserClick(col, row);
    if (!Alive())
        return;
    // Ctrl+click adds a block of one cell and ends here: it starts no drag, presses no button and
    // opens no list.
    if (addBlock) {
        control.UserSelect({col, row, col, row}, true);
        return;
    }
    m_anchorCol = col;
    m_anchorRow = row;
    m_dragging = (options & 4) != 0;
    m_dragged = false;
    // Fetched after the handlers have run, because they may have changed the cell or its type.
    const SheetCell& cell = control.Cell(col, row);
    if (cell.type == sheet::kTypeCheck || cell.type == sheet::kTypeButton) {
        control.UserPress(col, row);
    } else if (cell.type == sheet::kTypeCombo) {
        // A first click on the item's text only makes the cell active. The list opens on a click
        // on the arrow, or anywhere in a cell that was active already.
        const QRect rect = CellRect(col, row);
        if (wasActive || event->position().x() > rect.right() - kComboArrowPx)
            OpenCombo(col, row);
    }
}

void SheetWidget::mouseMoveEvent(QMouseEvent* event) {
    int col = 0, row = 0;
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) ||
        !CellAt(event->position().toPoint(), &col, &row))
        return;
    // Small movements inside the first cell select nothing. Once the drag has left it, coming back
    // shows a block of that one cell.
    if (!m_dragged && col == m_anchorCol && row == m_anchorRow)
        return;
    m_dragged = true;
    // During the drag the block is just shown; mouseReleaseEvent hands the final one to
    // UserSelect.
    control.ShowBlockQuiet({std::min(col, m_anchorCol), std::min(row, m_anchorRow),
                            std::max(col, m_anchorCol), std::max(row, m_anchorRow)});
}

void SheetWidget::mouseReleaseEvent(QMouseEvent*) {
    // The block shown last is the one at the back of the selection. It is passed to UserSelect
    // once per drag, and not at all for a plain click.
    if (m_dragging && m_dragged && control.IsBlockSelected())
        control.UserSelect(control.Selection().back(), false);
    m_dragging = m_dragged = false;
}

void SheetWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    int col = 0, row = 0;
    if (event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), &col, &row))
        return;
    control.UserDoubleClick(col, row);
    // StartEdit works on the active cell. If the control refused to move to the clicked cell, or a
    // handler moved on, no editor may open.
    if (Alive() && col == control.ActiveCol() && row == control.ActiveRow())
        StartEdit(false);
}

void SheetWidget::HeaderPress(bool rows, int index, Qt::KeyboardModifiers mods) {
    // An open editor is settled first; if its text is refused, the header click has no effect at
    // all.
    if (!CommitEdit(true))
        return;
    setFocus(Qt::MouseFocusReason);
    const int at = index + 1;
    // A header is a cell too: its click is reported as one on row 0 (a
    // column header) or column 0 (a row header), before any selection.
    if (rows)
        control.UserClick(0, at);
    else
        control.UserClick(at, 0);
    if (!Alive())
        return;
    const int options = control.SelectOptions();
    // Bit 2 of the options allows whole rows and bit 1 whole columns. Without the bit the header
    // still reports its click but selects nothing.
    if (!(options & (rows ? 2 : 1)))
        return;
    // The same anchors are set by presses on cells, so Shift+click on a header can also extend
    // from the row or column of the cell clicked last. An anchor of 0 means nothing was clicked
    // yet, and Shift is then ignored.
    int& anchor = rows ? m_anchorRow : m_anchorCol;
    const bool extend = (mods & Qt::ShiftModifier) && anchor >= 1;
    const bool add = !extend && (mods & Qt::ControlModifier) && (options & 8);
    // With the anchor at 5, Shift+click on 2 selects 2 to 5. The anchor stays at 5, so a following
    // Shift+click on 7 selects 5 to 7.
    const int first = extend ? std::min(anchor, at) : at;
    const int last = extend ? std::max(anchor, at) : at;
    if (!extend)
        anchor = at;
    // The -1 stands for the whole extent in that direction: {-1, 3, -1, 3} is all of row 3.
    if (rows)
        control.UserSelect({-1, first, -1, last}, add);
    else
        control.UserSelect({first, -1, last, -1}, add);
}

// ---- Keys ----------------------------------------------------------------------

LRESULT SheetWidget::DefProc(OrvWindow*, UINT message, WPARAM wParam, LPARAM, bool* handled) {
    *handled = true;
    switch (message) {
    case WM_KEYDOWN:
        if (m_editor)
            EditorKey(static_cast<UINT>(wParam));
        else
            GridKey(static_cast<UINT>(wParam));
        return 0;
    // A character typed on the grid opens an editor that replaces the cell's text, then goes
    // through EditorChar and its checks like any other. StartEdit may open nothing, for a locked
    // or combo cell, so the editor is tested again.
    case WM_CHAR: {
        const auto ch = static_cast<UINT>(wParam);
        if (m_editor) {
            EditorChar(ch);
        } else if (!m_swallowChars && ch >= 0x20 && ch != 0x7F && ch <= 0x10FFFF) {
            StartEdit(true);
            if (m_editor)
                EditorChar(ch);
        }
        return 0;
    }
    // Keys released while the editor is open are not reported to the program.
    case WM_KEYUP:
        if (!m_editor)
            control.UserKey(sheet::kEventKeyUp, static_cast<int16_t>(wParam), ShiftState());
        return 0;
    // Other messages are handed back as not handled.
    default:
        *handled = false;
        return 0;
    }
}

void SheetWidget::GridKey(UINT key) {
    const int16_t shift = ShiftState();
    // The program's handler sees the key first, and the result is the key as it left it. The
    // control acts only on an unchanged key.
    const int16_t result = control.UserKey(sheet::kEventKeyDown, static_cast<int16_t>(key), shift);
    if (!Alive())
        return;
    // A handler that changed the key keeps the control from acting on it.
    m_swallowChars = result != static_cast<int16_t>(key);
    if (m_swallowChars)
        return;
    const bool extend = shift & sheet::kShiftKey;
    const int col = control.ActiveCol();
    const int row = control.ActiveRow();
    // The rows that fit, less one, so that a row stays in view as a guide: 300 pixels with rows of
    // 20 give 15 - 1 = 14. The inner max avoids a division by zero when the first row is hidden or
    // there is none; the outer one keeps the step at 1 or more.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
    switch (key) {
    case VK_LEFT:
        MoveBy(-1, 0, extend);
        break;
    case VK_RIGHT:
        MoveBy(1, 0, extend);
        break;
    case VK_UP:
        if ((shift & sheet::kAltKey) == 0)
            MoveBy(0, -1, extend);
        break;
    // Alt+Down opens the list of a combo cell; on other cells it moves down like the plain key.
    // The counts are tested before Cell, which needs an existing cell.
    case VK_DOWN:
        if ((shift & sheet::kAltKey) && control.Cols() > 0 && control.Rows() > 0 &&
            control.Cell(col, row).type == sheet::kTypeCombo)
            OpenCombo(col, row);
        else
            MoveBy(0, 1, extend);
        break;
    case VK_TAB:
        // Shift turns the direction of Tab, so it is not passed on as a wish to extend.
        MoveBy(extend ? -1 : 1, 0, false);
        break;
    case VK_PRIOR:
        MoveBy(0, -page, extend);
        break;
    case VK_NEXT:
        MoveBy(0, page, extend);
        break;
    case VK_HOME:
        if (shift & sheet::kCtrlKey)
            MoveTo(1, 1);
        else
            MoveTo(1, row);
        break;
    case VK_END:
        if (shift & sheet::kCtrlKey)
            MoveTo(control.Cols(), control.Rows());
        else
            MoveTo(control.Cols(), row);
        break;
    case VK_SPACE:
        // Ctrl+Space selects the active cell's column, Shift+Space its row.
        if ((shift & (sheet::kCtrlKey | sheet::kShiftKey)) != 0 && (shift & sheet::kAltKey) == 0) {
            // Space also arrives as a character, which would otherwise replace the active cell's
            // text with a blank.
            m_swallowChars = true;
            // Ctrl decides: with both keys held, the column is selected.
            SelectLine((shift & sheet::kCtrlKey) == 0);
            break;
        }
        [[fallthrough]];
    case VK_RETURN:
    case VK_F2:
    case VK_F4:
        if (control.Cols() == 0 || control.Rows() == 0)
            break;
        switch (control.Cell(col, row).type) {
        case sheet::kTypeCheck:
        case sheet::kTypeButton:
            // Space alone works check boxes and buttons; Return, F2 and F4 do nothing on them.
            if (key == VK_SPACE) {
                m_swallowChars = true;
                control.UserPress(col, row);
            }
            break;
        case sheet::kTypeCombo:
            // Set before the list opens, because OpenCombo runs its own event loop and returns
            // only after the list has closed.
            m_swallowChars = key == VK_SPACE;
            OpenCombo(col, row);
            break;
        default:
            // On a text cell Space is left to the WM_CHAR that follows, which opens the editor and
            // replaces the text with a blank.
            if (key != VK_SPACE)
                StartEdit(false);
            break;
        }
        break;
    default:
        break;
    }
}

void SheetWidget::SelectLine(bool row) {
    const int col = control.ActiveCol();
    const int at = row ? control.ActiveRow() : col;
    if (control.Cols() == 0 || control.Rows() == 0 || !(control.SelectOptions() & (row ? 2 : 1)))
        return;
    (row ? m_anchorRow : m_anchorCol) = at;
    // The end of the block is put on the active cell, so that a following Shift+arrow widens the
    // selected line from there in MoveBy.
    m_extendCol = col;
    m_extendRow = control.ActiveRow();
    if (row)
        control.UserSelect({-1, at, -1, at}, false);
    else
        control.UserSelect({at, -1, at, -1}, false);
}

void SheetWidget::MoveTo(int col, int row) {
    // The block is dropped first, and stays dropped even if the control then refuses the move.
    if (control.IsBlockSelected())
        control.ClearSelectionQuiet();
    if (control.UserMoveTo(col, row) && Alive()) {
        m_extendCol = col;
        m_extendRow = row;
        scrollTo(model()->index(row - 1, col - 1));
    }
}

// One step skips hidden rows and columns; a longer step lands on the
// nearest shown one.
void SheetWidget::MoveBy(int dCol, int dRow, bool extend) {
    if (control.Cols() == 0 || control.Rows() == 0)
        return;
    // Where blocks are not allowed, Shift+arrow moves the active cell like the plain arrow.
    const bool block = extend && (control.SelectOptions() & 4);
    // A stretched block goes on from its end while it is selected.
    const bool goOn = block && control.IsBlockSelected() && m_extendCol >= 1 && m_extendRow >= 1;
    int col = goOn ? m_extendCol : control.ActiveCol();
    int row = goOn ? m_extendRow : control.ActiveRow();
    // Clamps the target to the grid, then goes on in the same direction past hidden lines. From
    // column 3 of 5 with column 4 hidden, a step right reaches 5; if 5 is hidden too, the loop
    // runs off the end and the result is 3, the starting place.
    auto step = [](int from, int delta, int count, auto hidden) {
        int at = std::clamp(from + delta, 1, count);
        const int dir = delta >= 0 ? 1 : -1;
        while (at >= 1 && at <= count && hidden(at))
            at += dir;
        return (at >= 1 && at <= count) ? at : from;
    };
    if (dCol != 0)
        col = step(col, dCol, control.Cols(), [this](int c) { return control.ColHidden(c); });
    if (dRow != 0)
        row = step(row, dRow, control.Rows(), [this](int r) { return control.RowHidden(r); });
    if (!block) {
        MoveTo(col, row);
        return;
    }
    // Remembers the moving end while the active cell stays as the fixed corner. The next
    // Shift+arrow continues from here.
    m_extendCol = col;
    m_extendRow = row;
    const int activeCol = control.ActiveCol();
    const int activeRow = control.ActiveRow();
    // Whole columns (or rows) grow by whole columns along their own direction.
    const SheetBlock* last = goOn ? &control.Selection().back() : nullptr;
    // A row1 below 0 marks a block of whole columns. With active column 2 and the end at 3,
    // Shift+Right gives {2, -1, 4, -1}. An arrow in the other direction leaves this branch and
    // turns the selection into a plain block of cells.
    if (last && last->row1 < 0 && dRow == 0)
        control.UserSelect({std::min(col, activeCol), -1, std::max(col, activeCol), -1}, false);
    else if (last && last->col1 < 0 && dCol == 0)
        control.UserSelect({-1, std::min(row, activeRow), -1, std::max(row, activeRow)}, false);
    else
        control.UserSelect({std::min(col, activeCol), std::min(row, activeRow),
                            std::max(col, activeCol), std::max(row, activeRow)},
                           false);
    if (Alive())
        scrollTo(model()->index(row - 1, col - 1));
}

// ---- Cell editor ---------------------------------------------------------------

void SheetWidget::StartEdit(bool replace) {
    const int col = control.ActiveCol();
    const int row = control.ActiveRow();
    // Does nothing for a second editor, a cell that is not editable, or a type without text;
    // callers look at m_editor to see whether one opened.
    if (m_editor || !control.Editable(col, row) || !IsTextType(control.Cell(col, row).type))
        return;
    m_editCol = col;
    m_editRow = row;
    m_editStart = control.DisplayText(col, row);
    // A child of the viewport, so that the coordinates from CellRect fit without conversion.
    m_editor = new QLineEdit(viewport());
    m_editor->setFrame(false);
    m_editor->setFocusPolicy(Qt::ClickFocus);
    m_editor->setFont(font());
    // The context menu, drag and drop and input methods would put text into the field without
    // passing EditorReplace, so they are switched off.
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    m_editor->setDragEnabled(false);
    m_editor->setAcceptDrops(false);
    m_editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (control.Cell(col, row).type != sheet::kTypeText)
        m_editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // m_editStart holds the cell's text even when the editor opens empty, so clearing a cell this
    // way counts as a change.
    m_editor->setText(replace ? QString() : ToQt(m_editStart));
    m_editor->setGeometry(CellRect(col, row));
    // Installed before the editor gets the focus, so that its first focus loss is already seen.
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

bool SheetWidget::CommitEdit(bool refocus) {
    if (!m_editor)
        return true;
    const CString text = FromQt(m_editor->text());
    if (text != m_editStart) {
        // The check can show a message and run an event loop in which the editor may be closed and
        // deleted. QPointer turns null then, where a plain pointer would dangle.
        const QPointer<QLineEdit> editor = m_editor;
        // The message takes the focus from the editor; without this flag eventFilter would start a
        // second commit inside the first.
        m_checking = true;
        const bool taken = control.UserCheckEdit(m_editCol, m_editRow, text, true);
        // After the window has gone not even m_checking may be reset, as it is a member.
        if (!Alive())
            return false;
        m_checking = false;
        // The refused text stays in the editor, fully selected, so that typing replaces it.
        if (!taken) {
            if (editor && editor == m_editor) {
                editor->setFocus(Qt::OtherFocusReason);
                editor->selectAll();
            }
            return false;
        }
        if (editor != m_editor)
            return false;
    }
    // The editor is closed before the text is set, because UserSetText can run handlers and a
    // Refresh, which must not meet an editor that is already settled.
    CancelEdit();
    if (refocus)
        setFocus(Qt::OtherFocusReason);
    if (text != m_editStart)
        control.UserSetText(m_editCol, m_editRow, text);
    return Alive();
}

void SheetWidget::CommitOnFocusOut() {
    const CString text = FromQt(m_editor->text());
    // The check is made silently first, as the focus is just moving. An accepted text goes on to
    // CommitEdit, which checks once more and leaves the focus where the user put it.
    if (text == m_editStart || control.UserCheckEdit(m_editCol, m_editRow, text, false)) {
        if (Alive())
            CommitEdit(false);
        return;
    }
    if (!Alive())
        return;
    CancelEdit();
    Beep();
    // Copied because another editor may have changed the members by the time the timer fires.
    const int col = m_editCol, row = m_editRow;
    // A delay of 0 runs the lambda after the current focus change has been processed. The second
    // check repeats the refusal, this time telling the user. With this widget as context, Qt drops
    // the call if the widget is destroyed first.
    QTimer::singleShot(0, this, [this, col, row, text] {
        if (Alive() && col <= control.Cols() && row <= control.Rows())
            control.UserCheckEdit(col, row, text, true);
    });
}

void SheetWidget::CancelEdit() {
    if (!m_editor)
        return;
    QLineEdit* editor = m_editor;
    // Cleared before the field is hidden, so that whatever the hiding and the focus change set off
    // finds no open editor.
    m_editor = nullptr;
    // Hiding a focused field takes its focus away; with the filter still in place that would
    // commit the text being dropped.
    editor->removeEventFilter(this);
    // Asked before hide, after which the answer would be false and the grid would not get the
    // focus back.
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    // Deleted later because the call can come from within one of the editor's own events, by way
    // of eventFilter.
    editor->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void SheetWidget::PaintCorner() {
    QPainter painter(m_corner);
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    // The button is disabled (it selects nothing); its text is not greyed.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = m_corner->rect();
    option.text = ToQt(control.DisplayText(0, 0));
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
}

bool SheetWidget::eventFilter(QObject* object, QEvent* event) {
    if (object == m_corner && m_corner && event->type() == QEvent::Paint) {
        PaintCorner();
        // Returning true keeps the button from painting itself over the text.
        return true;
    }
    if (object != m_editor)
        return QTableWidget::eventFilter(object, event);
    switch (event->type()) {
    // No commit takes place while a check is running, when a popup takes the focus for a while, or
    // when the focus stays on the grid or one of its children.
    case QEvent::FocusOut:
        // Focus that leaves the grid takes the typed value into the cell.
        if (!m_checking && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != this)
            CommitOnFocusOut();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button would paste the X selection past the checks.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

void SheetWidget::EditorReplace(int start, int end, const CString& text) {
    // Positions count Qt's units of the editor's text.
    const QString before = m_editor->text();
    QString all = before;
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    // An end beyond the text is cut back and an end before the start is raised to it, so the
    // length is never negative.
    end = std::clamp(end, start, static_cast<int>(all.size()));
    const QString inserted = ToQt(text);
    all.replace(start, end - start, inserted);
    // The whole resulting text is tested, not the inserted piece: a "." may be fine by itself but
    // not as the second point in the number.
    if (!AcceptsTyped(control.Cell(m_editCol, m_editRow), FromQt(before), FromQt(all))) {
        Beep();
        return;
    }
    m_editor->setText(all);
    // setText leaves the caret at the end, so it is set again, right behind the inserted part. The
    // length is taken from the QString, in which a character outside the basic plane counts as 2.
    m_editor->setCursorPosition(start + static_cast<int>(inserted.size()));
}

void SheetWidget::EditorSelection(int* start, int* end) const {
    *start = m_editor->selectionStart();
    // Without a selection Qt reports a start of -1.
    if (*start < 0)
        *start = *end = m_editor->cursorPosition();
    else
        *end = *start + static_cast<int>(m_editor->selectedText().size());
}

void SheetWidget::EditorChar(UINT ch) {
    int start = 0, end = 0;
    EditorSelection(&start, &end);
    if (ch == VK_BACK) {
        // A character outside the basic plane takes two units in a QString. With "a" and an emoji
        // the caret is at 3; unit 2 is a low surrogate, so the start moves back to 1 and both
        // halves go. At position 0 the range stays empty and nothing happens.
        if (start == end && start > 0)
            start -= (start > 1 && m_editor->text()[start - 1].isLowSurrogate()) ? 2 : 1;
        if (start != end)
            EditorReplace(start, end, "");
        return;
    }
    if (ch == 0x16) { // Ctrl+V: the first line of the clipboard, checked as typed
        CString text = FromQt(QApplication::clipboard()->text());
        // Without a line break find_first_of gives npos, and substr then keeps the whole text. The
        // paste is taken or refused as one piece.
        text = text.substr(0, text.find_first_of("\r\n"));
        EditorReplace(start, end, text);
        return;
    }
    if (ch == 0x03) {
        // Ctrl+C without a selection leaves the clipboard as it is.
        if (m_editor->hasSelectedText())
            QApplication::clipboard()->setText(m_editor->selectedText());
        return;
    }
    // A character is its code (texts are UTF-8).
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return;
    CString typed;
    AppendUtf8(typed, static_cast<char32_t>(ch));
    EditorReplace(start, end, typed);
}

void SheetWidget::EditorKey(UINT key) {
    const bool shift = ShiftPressed();
    switch (key) {
    case VK_LEFT:
        m_editor->cursorBackward(shift);
        break;
    case VK_RIGHT:
        m_editor->cursorForward(shift);
        break;
    case VK_HOME:
        m_editor->home(shift);
        break;
    case VK_END:
        m_editor->end(shift);
        break;
    case VK_DELETE: {
        int start = 0, end = 0;
        EditorSelection(&start, &end);
        // Without a selection the character behind the caret is meant. At the end of the text
        // EditorReplace cuts the range back to nothing.
        if (start == end)
            ++end;
        EditorReplace(start, end, "");
        break;
    }
    case VK_ESCAPE:
        CancelEdit();
        break;
    case VK_RETURN:
        CommitEdit(true);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_TAB:
        // These keys leave the cell: the text is committed first, then the key runs through
        // GridKey as if pressed on the grid. A refused text keeps the editor and the active cell
        // in place.
        if (CommitEdit(true) && !m_editor)
            GridKey(key);
        break;
    default:
        break;
    }
}

// ---- Combo cells ---------------------------------------------------------------

void SheetWidget::OpenCombo(int col, int row) {
    if (!control.Editable(col, row))
        return;
    const SheetCell& cell = control.Cell(col, row);
    // A list without items is not opened.
    if (cell.type != sheet::kTypeCombo || cell.comboItems.empty())
        return;
    QMenu menu(this);
    menu.setMinimumWidth(CellRect(col, row).width());
    for (size_t i = 0; i < cell.comboItems.size(); ++i) {
        QAction* action = menu.addAction(ToQt(cell.comboItems[i]));
        // Items are numbered from 1 in the action's data; the 1 is taken off again after the
        // choice, so the first item is stored as 1 and reported as 0.
        action->setData(static_cast<unsigned>(i + 1));
        action->setCheckable(true);
        action->setChecked(static_cast<int>(i) == cell.comboCurSel);
    }
    // The list runs its own loop, as a dropped-down list does; the grid may
    // be gone when it returns.
    QPointer<SheetWidget> self(this);
    // The list opens on the cell's item, so that the arrows move on from it.
    const QList<QAction*> items = menu.actions();
    // A comboCurSel of -1 means that no item is chosen; the menu then opens with no item active.
    QAction* current = cell.comboCurSel >= 0 && cell.comboCurSel < items.size()
                           ? items.at(cell.comboCurSel)
                           : nullptr;
    if (current)
        menu.setActiveAction(current);
    QAction* chosen = menu.exec(viewport()->mapToGlobal(CellRect(col, row).bottomLeft()));
    // A menu closed without a choice returns null. From here on only col and row are used, not the
    // cell reference, since the cells may have changed while the menu was open.
    if (self && chosen)
        control.UserChooseComboItem(col, row, static_cast<int>(chosen->data().toUInt()) - 1);
}

// Null for a window that is gone or is no sheet. IsLive comes first because native may be read
// only from a live window.
SheetWidget* WidgetOf(OrvWindow* w) {
    return IsLive(w) ? dynamic_cast<SheetWidget*>(w->native) : nullptr;
}

} // namespace

QWidget* CreateSheetWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new SheetWidget(w, parent);
    // WidgetOf finds the widget through this pointer, so the functions below return nothing for
    // the window until it is set.
    w->native = widget;
    return widget;
}

SheetControl* SheetOf(OrvWindow* w) {
    SheetWidget* widget = WidgetOf(w);
    return widget ? &widget->control : nullptr;
}

bool SheetCellPoint(OrvWindow* w, int col, int row, QWidget** target, QPoint* point) {
    SheetWidget* sheet = WidgetOf(w);
    // Accepts header cells as well as inner ones, but not (0, 0): the corner belongs to neither
    // header.
    if (!sheet || col < 0 || row < 0 || col > sheet->control.Cols() ||
        row > sheet->control.Rows() || (col == 0 && row == 0))
        return false;
    if (row == 0 || col == 0) {
        QHeaderView* header = row == 0 ? sheet->horizontalHeader() : sheet->verticalHeader();
        const int section = (row == 0 ? col : row) - 1;
        // The middle of the section in the header's viewport: one that starts at 100 and is 60
        // wide gives 130.
        const int pos = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        *target = header->viewport();
        *point = row == 0 ? QPoint(pos, header->height() / 2) : QPoint(header->width() / 2, pos);
        // Target and point are filled in even for a hidden header; callers must go by the result.
        return header->isVisible();
    }
    const QRect rect = sheet->CellRect(col, row);
    // A hidden row or column leaves an empty rectangle and so no point. A cell scrolled out of
    // view does have one, which may lie outside the viewport.
    if (rect.isEmpty())
        return false;
    *target = sheet->viewport();
    *point = rect.center();
    return true;
}

bool SheetCellRect(OrvWindow* w, int col, int row, QWidget** viewport, QRect* rect) {
    SheetWidget* sheet = WidgetOf(w);
    // Unlike SheetCellPoint this takes inner cells alone; row 0 and column 0 are refused.
    if (!sheet || col < 1 || row < 1 || col > sheet->control.Cols() || row > sheet->control.Rows())
        return false;
    *rect = sheet->CellRect(col, row);
    *viewport = sheet->viewport();
    return !rect->isEmpty();
}

QWidget* SheetEditor(OrvWindow* w) {
    SheetWidget* sheet = WidgetOf(w);
    // Null also when the window is a sheet but no cell is being edited.
    return sheet ? sheet->Editor() : nullptr;
}

} // namespace orv::backend
