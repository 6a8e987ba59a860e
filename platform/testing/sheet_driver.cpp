//-----------------------------------------------------------------------------
// Test driving of the grid control through real Qt mouse events.
//-----------------------------------------------------------------------------
#include "platform/testing/sheet_driver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/qt/sheet_widget.h"

namespace orv::testing {
namespace {

Qt::KeyboardModifiers Modifiers(bool shift, bool control) {
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const QPointF local(at);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

bool CellTarget(CWnd* sheet, int col, int row, QWidget** target, QPoint* at) {
    return sheet && CWnd::IsWindow(sheet->m_hWnd) &&
           backend::SheetCellPoint(sheet->m_hWnd, col, row, target, at);
}

} // namespace

bool ClickCell(CWnd* sheet, int col, int row, bool shift, bool control) {
    QWidget* target = nullptr;
    QPoint at;
    if (!CellTarget(sheet, col, row, &target, &at))
        return false;
    const Qt::KeyboardModifiers modifiers = Modifiers(shift, control);
    SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    return true;
}

bool CellInView(CWnd* sheet, int col, int row) {
    QWidget* target = nullptr;
    QPoint at;
    return CellTarget(sheet, col, row, &target, &at) && target->isVisible() &&
           target->rect().contains(at);
}

bool CellWhollyInView(CWnd* sheet, int col, int row) {
    QWidget* viewport = nullptr;
    QRect cell;
    return sheet && CWnd::IsWindow(sheet->m_hWnd) &&
           backend::SheetCellRect(sheet->m_hWnd, col, row, &viewport, &cell) &&
           viewport->isVisible() && viewport->rect().contains(cell);
}

bool DoubleClickCell(CWnd* sheet, int col, int row) {
    QWidget* target = nullptr;
    QPoint at;
    if (!ClickCell(sheet, col, row) || !CellTarget(sheet, col, row, &target, &at))
        return false;
    SendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    return true;
}

bool DragCells(CWnd* sheet, int col1, int row1, int col2, int row2) {
    QWidget* target = nullptr;
    QWidget* target2 = nullptr;
    QPoint from, to;
    if (!CellTarget(sheet, col1, row1, &target, &from) ||
        !CellTarget(sheet, col2, row2, &target2, &to) || target != target2)
        return false;
    SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    SendMouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    SendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    return true;
}

bool IsEditingCell(CWnd* sheet) {
    return sheet && CWnd::IsWindow(sheet->m_hWnd) && backend::SheetEditor(sheet->m_hWnd);
}

std::string EditorText(CWnd* sheet) {
    QWidget* editor = IsEditingCell(sheet) ? backend::SheetEditor(sheet->m_hWnd) : nullptr;
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line ? backend::FromQt(line->text()) : std::string();
}

} // namespace orv::testing
