//-----------------------------------------------------------------------------
// The "ComboBox" window class: a simple combo (CBS_SIMPLE: an edit over an
// open list), a drop-down combo (CBS_DROPDOWN: an edit and a list that drops
// down) and a drop-down list (CBS_DROPDOWNLIST: the selected item's text and
// a list that drops down). The edit field is a real "Edit" child window (id
// 1001), so an edit class can be attached to it. A closed drop-down keeps
// its own height; the height it is given is how far its list may drop.
// Notifications as the window system sends them: CBN_SELENDOK (or
// CBN_SELENDCANCEL), CBN_CLOSEUP when a dropped list closes, then
// CBN_SELCHANGE; CBN_EDITUPDATE and CBN_EDITCHANGE for the user's edits.
//-----------------------------------------------------------------------------
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>

#include "base/text_encoding.h"
#include "platform/backend/controls.h"
#include "platform/qt/event_router.h"
#include "platform/qt/window_impl.h"

namespace orv::backend {
namespace {

// The control id of a combo box's edit field.
constexpr int kEditId = 1001;

struct ComboItem {
    CString text;
    DWORD_PTR data = 0;
};

class ComboWidget;

// The list of a drop-down combo while it is dropped: a Qt popup that keeps
// the keyboard and the mouse until an item is chosen or it is cancelled.
class DropList : public QListWidget {
public:
    explicit DropList(ComboWidget* combo);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ComboWidget* m_combo;
};

class ComboWidget : public QWidget, public NativeWindow {
public:
    ComboWidget(OrvWindow* w, QWidget* parent) : QWidget(parent), m_window(w) {
        setFocusPolicy(Qt::ClickFocus);
    }
    ~ComboWidget() override {
        delete m_drop;
        m_drop = nullptr;
    }

    int Kind() const { return static_cast<int>(m_window->style & 3); }
    bool HasEdit() const { return Kind() != CBS_DROPDOWNLIST && IsLive(m_edit); }

    void Created(OrvWindow* w) override {
        if (Kind() == CBS_SIMPLE) {
            m_list = new QListWidget(this);
            m_list->setFocusPolicy(Qt::NoFocus);
            QObject::connect(m_list, &QListWidget::itemClicked,
                             [this](QListWidgetItem* item) { Pick(m_list->row(item), true); });
        }
        if (Kind() != CBS_DROPDOWNLIST) {
            WindowParams params;
            params.className = "Edit";
            params.text = w->text;
            params.style = WS_CHILD | WS_VISIBLE |
                           ((w->style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                           (Kind() == CBS_SIMPLE ? WS_BORDER : 0);
            params.id = kEditId;
            params.parent = w;
            m_edit = CreateWindowRecord(params);
            setFocusProxy(m_edit->widget);
        }
        Layout();
    }

    CRect AdjustGeometry(OrvWindow*, const CRect& rect) override {
        if (Kind() == CBS_SIMPLE)
            return rect;
        m_dropHeight = rect.Height();
        return CRect(rect.left, rect.top, rect.right, rect.top + ClosedHeight());
    }

    CString GetText(const OrvWindow* w) const override {
        if (Kind() == CBS_DROPDOWNLIST)
            return m_cur >= 0 ? m_items[Size(m_cur)].text : CString();
        return IsLive(m_edit) ? m_edit->native->GetText(m_edit) : w->text;
    }

    void SetText(OrvWindow* w, const CString& text) override {
        w->text = text;
        if (Kind() == CBS_DROPDOWNLIST) {
            for (int i = 0; i < Count(); ++i)
                if (CompareNoCase(m_items[Size(i)].text, text) == 0) {
                    Select(i);
                    break;
                }
            return;
        }
        SetEditText(text);
    }

    LRESULT DefProc(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* handled) override {
        *handled = true;
        const int index = static_cast<int>(static_cast<intptr_t>(wParam));
        switch (message) {
        case CB_ADDSTRING:
            return Insert(SortedPosition(TextOf(lParam)), TextOf(lParam));
        case CB_INSERTSTRING:
            if (index < -1 || index > Count())
                return CB_ERR;
            return Insert(index < 0 ? Count() : index, TextOf(lParam));
        case CB_DELETESTRING:
            if (!Valid(index))
                return CB_ERR;
            m_items.erase(m_items.begin() + index);
            if (m_cur == index)
                m_cur = -1;
            else if (m_cur > index)
                --m_cur;
            ItemsChanged();
            return Count();
        case CB_RESETCONTENT:
            m_items.clear();
            m_cur = -1;
            ItemsChanged();
            if (HasEdit())
                SetEditText("");
            return 0;
        case CB_GETCOUNT:
            return Count();
        case CB_GETCURSEL:
            return m_cur;
        case CB_SETCURSEL:
            Select(Valid(index) ? index : -1);
            return Valid(index) ? index : CB_ERR;
        case CB_GETLBTEXT:
            if (!Valid(index))
                return CB_ERR;
            if (lParam)
                *reinterpret_cast<CString*>(lParam) = m_items[Size(index)].text;
            return static_cast<LRESULT>(m_items[Size(index)].text.size());
        case CB_GETLBTEXTLEN:
            return Valid(index) ? static_cast<LRESULT>(m_items[Size(index)].text.size()) : CB_ERR;
        case CB_GETITEMDATA:
            return Valid(index) ? static_cast<LRESULT>(m_items[Size(index)].data) : CB_ERR;
        case CB_SETITEMDATA:
            if (!Valid(index))
                return CB_ERR;
            m_items[Size(index)].data = static_cast<DWORD_PTR>(lParam);
            return 0;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return Find(index, TextOf(lParam), message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            const LRESULT found = Find(index, TextOf(lParam), false);
            if (found != CB_ERR)
                Select(static_cast<int>(found));
            return found;
        }
        case CB_SHOWDROPDOWN:
            if (wParam)
                Drop();
            else
                CloseUp(false);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return Dropped() ? TRUE : FALSE;
        case CB_LIMITTEXT:
            return HasEdit() ? Send(m_edit, EM_LIMITTEXT, wParam) : CB_ERR;
        case WM_COMMAND:
            // The edit field's changes, as the combo box's own.
            if (reinterpret_cast<OrvWindow*>(lParam) == m_edit && !m_quietEdit) {
                const int code = static_cast<int16_t>(HIWORD(wParam));
                if (code == EN_UPDATE)
                    NotifyParent(w, CBN_EDITUPDATE);
                else if (code == EN_CHANGE)
                    NotifyParent(w, CBN_EDITCHANGE);
            }
            return 0;
        case WM_KEYDOWN:
            if (!Key(static_cast<UINT>(wParam)))
                ForwardKeyToQt(w, WM_KEYDOWN, static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            if (Kind() == CBS_DROPDOWNLIST)
                TypeAhead(static_cast<UINT>(wParam));
            return 0;
        default:
            *handled = false;
            return 0;
        }
    }

    // A key of the combo box or of its edit field; true when it was used.
    bool Key(UINT key) {
        if (key == VK_F4 || ((key == VK_DOWN || key == VK_UP) && AltPressed())) {
            if (Kind() == CBS_SIMPLE)
                return false;
            Drop();
            return true;
        }
        int next = m_cur;
        switch (key) {
        case VK_UP:
            next = m_cur < 0 ? 0 : m_cur - 1;
            break;
        case VK_DOWN:
            next = m_cur + 1;
            break;
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            // In an edit field these keys move the caret.
            if (Kind() != CBS_DROPDOWNLIST)
                return false;
            next = (key == VK_HOME || key == VK_PRIOR) ? 0 : Count() - 1;
            break;
        default:
            return false;
        }
        if (Count() > 0)
            Pick(std::clamp(next, 0, Count() - 1), false);
        return true;
    }

    // The user's choice of an item: shown, then the notifications.
    void Pick(int index, bool fromList) {
        const bool changed = index != m_cur;
        Select(index);
        OrvWindow* w = m_window;
        NotifyParent(w, CBN_SELENDOK);
        if (fromList && IsLive(w) && Kind() != CBS_SIMPLE)
            CloseUp(true);
        if (changed && IsLive(w))
            NotifyParent(w, CBN_SELCHANGE);
    }

    // The dropped list closes; cancelled unless an item was chosen.
    void CloseUp(bool chosen) {
        if (!Dropped())
            return;
        m_closing = true;
        m_drop->hide();
        m_closing = false;
        if (!chosen) {
            NotifyParent(m_window, CBN_SELENDCANCEL);
            if (!IsLive(m_window))
                return;
        }
        NotifyParent(m_window, CBN_CLOSEUP);
    }

    // The popup went away by itself (a click elsewhere).
    void PopupHidden() {
        if (m_closing || !m_drop || !IsLive(m_window))
            return;
        NotifyParent(m_window, CBN_SELENDCANCEL);
        if (IsLive(m_window))
            NotifyParent(m_window, CBN_CLOSEUP);
    }

    bool Dropped() const { return m_drop && m_drop->isVisible(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (Kind() == CBS_SIMPLE)
            return;
        QPainter painter(this);
        QStyleOptionComboBox option = StyleOption();
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
        if (Kind() == CBS_DROPDOWNLIST)
            style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
    }
    void resizeEvent(QResizeEvent*) override { Layout(); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && Kind() != CBS_SIMPLE)
            Drop();
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    static size_t Size(int index) { return static_cast<size_t>(index); }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    static CString TextOf(LPARAM lParam) {
        return lParam ? CString(reinterpret_cast<const char*>(lParam)) : CString();
    }

    QStyleOptionComboBox StyleOption() const {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = Kind() == CBS_DROPDOWN;
        option.frame = true;
        if (Kind() == CBS_DROPDOWNLIST && m_cur >= 0)
            option.currentText = ToQt(m_items[Size(m_cur)].text);
        if (hasFocus())
            option.state |= QStyle::State_HasFocus;
        return option;
    }

    int ClosedHeight() const {
        QStyleOptionComboBox option = StyleOption();
        const QSize size = style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                     QSize(20, fontMetrics().height()), this);
        return std::max(size.height(), fontMetrics().height() + 6);
    }

    void Layout() {
        if (Kind() == CBS_SIMPLE) {
            const int editHeight = fontMetrics().height() + 6;
            if (IsLive(m_edit))
                m_edit->widget->setGeometry(0, 0, width(), editHeight);
            if (m_list)
                m_list->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
            return;
        }
        if (!IsLive(m_edit))
            return;
        QStyleOptionComboBox option = StyleOption();
        option.rect = rect();
        m_edit->widget->setGeometry(style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, this));
    }

    int SortedPosition(const CString& text) const {
        if (!(m_window->style & CBS_SORT))
            return Count();
        for (int i = 0; i < Count(); ++i)
            if (CompareNoCase(m_items[Size(i)].text, text) > 0)
                return i;
        return Count();
    }

    LRESULT Insert(int index, const CString& text) {
        index = std::clamp(index, 0, Count());
        m_items.insert(m_items.begin() + index, ComboItem{text, 0});
        if (m_cur >= index)
            ++m_cur;
        ItemsChanged();
        return index;
    }

    LRESULT Find(int start, const CString& text, bool exact) const {
        const int n = Count();
        if (n == 0)
            return CB_ERR;
        const int from = (start < 0 || start >= n) ? 0 : start + 1;
        for (int k = 0; k < n; ++k) {
            const int i = (from + k) % n;
            const CString& item = m_items[Size(i)].text;
            if (exact ? CompareNoCase(item, text) == 0 : StartsWithNoCase(item, text))
                return i;
        }
        return CB_ERR;
    }

    // Makes the item current (-1: none) and shows its text, without notifying.
    void Select(int index) {
        m_cur = Valid(index) ? index : -1;
        if (HasEdit())
            SetEditText(m_cur >= 0 ? m_items[Size(m_cur)].text : CString());
        if (m_list)
            m_list->setCurrentRow(m_cur);
        update();
    }

    void SetEditText(const CString& text) {
        if (!IsLive(m_edit))
            return;
        m_quietEdit = true;
        m_edit->native->SetText(m_edit, text);
        m_quietEdit = false;
    }

    void ItemsChanged() {
        QListWidget* list = m_list ? m_list : m_drop;
        if (list) {
            list->clear();
            for (const ComboItem& item : m_items)
                list->addItem(ToQt(item.text));
            list->setCurrentRow(m_cur);
        }
        update();
    }

    void TypeAhead(UINT ch) {
        if (ch < 0x20 || Count() == 0)
            return;
        CString prefix;
        AppendUtf8(prefix, static_cast<char32_t>(ch));
        const LRESULT found = Find(m_cur, prefix, false);
        if (found != CB_ERR)
            Pick(static_cast<int>(found), false);
    }

    void Drop() {
        if (Kind() == CBS_SIMPLE || Dropped() || !isEnabled())
            return;
        NotifyParent(m_window, CBN_DROPDOWN);
        if (!IsLive(m_window))
            return;
        if (!m_drop) {
            m_drop = new DropList(this);
            ItemsChanged();
        }
        m_drop->setCurrentRow(m_cur);
        const int row = std::max(1, m_drop->sizeHintForRow(0));
        const int frame = 2 * m_drop->frameWidth();
        const int room = std::max(row, m_dropHeight - height());
        const int rows = std::max(1, std::min(Count(), room / row));
        // As wide as the longest item (with the scroll bar when not all
        // rows fit), never narrower than the box, within the screen.
        int wide = m_drop->sizeHintForColumn(0) + frame;
        if (rows < Count())
            wide += m_drop->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (QScreen* own = screen())
            area = own->availableGeometry();
        const int dropWidth = std::max(width(), std::min(wide, area.width()));
        QPoint at = mapToGlobal(QPoint(0, height()));
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - dropWidth)));
        m_drop->setGeometry(QRect(at, QSize(dropWidth, rows * row + frame)));
        m_drop->show();
        m_drop->setFocus(Qt::PopupFocusReason);
    }

    OrvWindow* m_window;
    std::vector<ComboItem> m_items;
    int m_cur = -1;
    OrvWindow* m_edit = nullptr;
    // The open list of a simple combo box, and the list that drops down.
    QListWidget* m_list = nullptr;
    DropList* m_drop = nullptr;
    int m_dropHeight = 0;
    bool m_quietEdit = false;
    bool m_closing = false;
};

DropList::DropList(ComboWidget* combo) : QListWidget(combo), m_combo(combo) {
    setWindowFlags(Qt::Popup);
    setFocusPolicy(Qt::StrongFocus);
}

void DropList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentRow() >= 0)
            m_combo->Pick(currentRow(), true);
        else
            m_combo->CloseUp(false);
        return;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        m_combo->CloseUp(false);
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void DropList::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        m_combo->CloseUp(false);
        return;
    }
    QListWidget::mousePressEvent(event);
}

void DropList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    if (item)
        m_combo->Pick(row(item), true);
}

void DropList::hideEvent(QHideEvent* event) {
    QListWidget::hideEvent(event);
    m_combo->PopupHidden();
}

ComboWidget* ComboOf(OrvWindow* w) {
    return IsLive(w) ? dynamic_cast<ComboWidget*>(w->native) : nullptr;
}

} // namespace

QWidget* CreateComboWidget(OrvWindow* w, QWidget* parent) {
    auto* widget = new ComboWidget(w, parent);
    w->native = widget;
    return widget;
}

bool ComboEditKey(OrvWindow* edit, UINT key) {
    ComboWidget* combo = ComboOf(edit ? edit->parent : nullptr);
    return combo && combo->Key(key);
}

} // namespace orv::backend
