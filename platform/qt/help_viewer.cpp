//-----------------------------------------------------------------------------
// The help window over Qt: a text browser for the page, the contents page
// and the keyword index (a filter edit over a list) in tabs beside it, and
// Back, Forward and Contents buttons. Links are followed only to pages of
// the guide's own folder. Opened from a modal dialog, the window is made
// that dialog's transient so the dialog does not block it, and stands
// beside the dialog rather than over it. Escape, Ctrl+W and Alt+F4 close
// it, the window itself handling them (there may be no window manager to
// offer Alt+F4); closed, it is deleted, and the window it was asked from
// takes the keys again.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/backend/help_window.h"
#include "platform/backend/place_beside.h"
#include "platform/backend/window.h"
#include "platform/qt/top_level_geometry.h"
#include "platform/qt/window_impl.h"

namespace {

constexpr int kContentsTab = 0;
constexpr int kIndexTab = 1;
// Placed beside a dialog, the window is narrowed to the room there, but
// not below this width (pixels).
constexpr int kNarrowest = 300;
// The contents and index panes' width in a window of the usual size, and
// their share of a narrower one.
constexpr int kPanesWidth = 300;
constexpr double kNarrowPanesShare = 0.35;
constexpr int kPanesNarrowest = 60;

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

class HelpWindow;

// The help window while it is open, made when first asked for; closed, it
// is deleted.
QPointer<HelpWindow>& Window() {
    static QPointer<HelpWindow> window;
    return window;
}

class HelpWindow : public QWidget {
public:
    HelpWindow() {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("Help"));
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        m_back = new QPushButton(QStringLiteral("< Back"), this);
        m_forward = new QPushButton(QStringLiteral("Forward >"), this);
        auto* home = new QPushButton(QStringLiteral("Contents"), this);
        buttons->addWidget(m_back);
        buttons->addWidget(m_forward);
        buttons->addWidget(home);
        buttons->addStretch(1);
        layout->addLayout(buttons);

        auto* splitter = new QSplitter(Qt::Horizontal, this);
        m_splitter = splitter;
        m_panes = new QTabWidget(splitter);
        m_contents = new QTreeWidget(m_panes);
        m_contents->setObjectName(QStringLiteral("HelpContents"));
        m_contents->setHeaderHidden(true);
        m_contents->setRootIsDecorated(false);
        m_panes->addTab(m_contents, QStringLiteral("Contents"));
        auto* index = new QWidget(m_panes);
        auto* indexLayout = new QVBoxLayout(index);
        m_filter = new QLineEdit(index);
        m_filter->setObjectName(QStringLiteral("HelpIndexFilter"));
        m_filter->setPlaceholderText(QStringLiteral("Type a keyword"));
        m_list = new QListWidget(index);
        m_list->setObjectName(QStringLiteral("HelpIndexList"));
        indexLayout->addWidget(m_filter);
        indexLayout->addWidget(m_list);
        m_panes->addTab(index, QStringLiteral("Index"));
        m_page = new QTextBrowser(splitter);
        m_page->setObjectName(QStringLiteral("HelpPage"));
        splitter->addWidget(m_panes);
        splitter->addWidget(m_page);
        // Narrowed beside a dialog, the panes give the page their room
        // (their titles cut, their tabs scrolled), so that the page's words
        // stay whole.
        m_panes->setMinimumWidth(kPanesNarrowest);
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({300, 620});
        layout->addWidget(splitter, 1);

        m_page->setOpenLinks(false);
        m_page->setOpenExternalLinks(false);
        QObject::connect(m_page, &QTextBrowser::anchorClicked, this,
                         [this](const QUrl& url) { Follow(url); });
        QObject::connect(m_contents, &QTreeWidget::itemActivated, this,
                         [this](QTreeWidgetItem* item) { OpenContentsItem(item); });
        QObject::connect(m_contents, &QTreeWidget::itemClicked, this,
                         [this](QTreeWidgetItem* item) { OpenContentsItem(item); });
        QObject::connect(m_page, &QTextBrowser::sourceChanged, this, [this] {
            if (m_page->source().fragment() != m_pinnedAnchor)
                m_pinnedAnchor.clear();
            NoteSource();
        });
        // A page opened at an anchor keeps the anchor's line at the top while
        // the page is laid out anew (the window shown, its size settling),
        // until the user scrolls.
        QScrollBar* scroll = m_page->verticalScrollBar();
        QObject::connect(scroll, &QScrollBar::actionTriggered, this,
                         [this](int) { m_pinnedAnchor.clear(); });
        QObject::connect(scroll, &QScrollBar::rangeChanged, this, [this](int, int) {
            if (!m_pinnedAnchor.isEmpty())
                ScrollToPinned();
        });
        QObject::connect(m_page, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
        QObject::connect(m_page, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
        m_back->setEnabled(false);
        m_forward->setEnabled(false);
        QObject::connect(m_back, &QPushButton::clicked, m_page, &QTextBrowser::backward);
        QObject::connect(m_forward, &QPushButton::clicked, m_page, &QTextBrowser::forward);
        QObject::connect(home, &QPushButton::clicked, this, [this] {
            ShowTarget(kHelpContentsPage);
            ShowContents();
        });
        QObject::connect(m_filter, &QLineEdit::textChanged, this,
                         [this](const QString& text) { FillIndex(FromQString(text)); });
        QObject::connect(m_filter, &QLineEdit::returnPressed, this, [this] {
            if (m_list->count() > 0)
                ChooseRow(m_list->currentRow() >= 0 ? m_list->currentRow() : 0);
        });
        QObject::connect(m_list, &QListWidget::itemActivated, this,
                         [this](QListWidgetItem* item) { ChooseRow(m_list->row(item)); });
        m_filter->installEventFilter(this);
        // Keys that close it, wherever its focus is.
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
              QKeySequence(Qt::ALT | Qt::Key_F4)}) {
            auto* shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, this, [this] { close(); });
        }

        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        resize(std::min(960, screen.width() - 40), std::min(680, screen.height() - 40));
    }

    // Takes the guide: the contents pane and the index are filled anew.
    void SetGuide(const HelpGuidePages& guide) {
        m_guide = guide;
        m_contents->clear();
        QTreeWidgetItem* heading = nullptr;
        for (const HelpContentsEntry& entry : guide.contents) {
            QTreeWidgetItem* item = entry.level == 0 || !heading ? new QTreeWidgetItem(m_contents)
                                                                 : new QTreeWidgetItem(heading);
            item->setText(0, ToQString(entry.title));
            item->setData(0, Qt::UserRole, ToQString(entry.target));
            if (entry.level == 0) {
                QFont bold = item->font(0);
                bold.setBold(true);
                item->setFont(0, bold);
                heading = item;
            }
        }
        m_contents->expandAll();
        FillIndex(FromQString(m_filter->text()));
    }

    bool ShowTarget(const std::string& target) {
        if (!IsHelpTarget(target))
            return false;
        const std::filesystem::path file = m_guide.folder / HelpTargetPage(target);
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            return false;
        QUrl url = QUrl::fromLocalFile(ToQString(file.string()));
        const auto hash = target.find('#');
        if (hash != std::string::npos)
            url.setFragment(ToQString(target.substr(hash + 1)));
        if (m_page->source() != url)
            m_page->setSource(url);
        if (url.hasFragment()) {
            PinAnchor(url.fragment());
            // Once more after the page is laid out in a window just shown.
            QTimer::singleShot(0, m_page, [this, page = QPointer<QTextBrowser>(m_page), url] {
                if (page && page->source() == url && m_pinnedAnchor == url.fragment())
                    ScrollToPinned();
            });
        } else {
            m_pinnedAnchor.clear();
        }
        NoteSource();
        return true;
    }

    // The contents in front, the line of the page that shows selected: the
    // line of that very place, else a line of that page (the contents page
    // itself has none).
    void ShowContents() {
        m_panes->setCurrentIndex(kContentsTab);
        const QUrl source = m_page->source();
        const QString page = source.adjusted(QUrl::RemoveFragment).fileName();
        const QString place =
            source.hasFragment() ? page + QLatin1Char('#') + source.fragment() : page;
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(m_contents); *it && !found; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == place)
                found = *it;
        for (QTreeWidgetItemIterator it(m_contents); *it && !found; ++it)
            if (page != QLatin1String(kHelpContentsPage) &&
                (*it)->data(0, Qt::UserRole).toString().section(QLatin1Char('#'), 0, 0) == page)
                found = *it;
        m_contents->setCurrentItem(found);
        if (!found)
            m_contents->clearSelection();
    }

    void ShowIndex(const std::string& partialKey) {
        m_panes->setCurrentIndex(kIndexTab);
        m_filter->setText(ToQString(partialKey));
        FillIndex(partialKey);
        m_filter->setFocus(Qt::OtherFocusReason);
    }

    void FillIndex(const std::string& key) {
        m_list->clear();
        m_matches = m_guide.matchKeywords(key);
        for (const HelpKeyword& k : m_matches)
            m_list->addItem(ToQString(k.keyword));
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
    }

    bool ChooseRow(int row) {
        if (row < 0 || row >= static_cast<int>(m_matches.size()))
            return false;
        m_list->setCurrentRow(row);
        return ShowTarget(m_matches[static_cast<size_t>(row)].target);
    }

    void OpenContentsItem(QTreeWidgetItem* item) {
        const std::string target = item ? FromQString(item->data(0, Qt::UserRole).toString()) : "";
        if (!target.empty())
            ShowTarget(target);
    }

    // A link of the page: another page of the folder, or an anchor of the
    // page that shows. Anything else is not followed.
    void Follow(const QUrl& link) {
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
            PinAnchor(link.fragment());
            return;
        }
        const QUrl url = m_page->source().resolved(link);
        if (!url.isLocalFile())
            return;
        const std::filesystem::path file(FromQString(url.toLocalFile()));
        std::error_code error;
        const auto folder = std::filesystem::weakly_canonical(m_guide.folder, error);
        const auto linked = std::filesystem::weakly_canonical(file.parent_path(), error);
        if (error || folder != linked)
            return;
        std::string target = file.filename().string();
        if (url.hasFragment())
            target += "#" + FromQString(url.fragment());
        ShowTarget(target);
    }

    void Present() {
        // Opened from a modal dialog: the dialog's transient, so that the
        // dialog does not block it.
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* dialog = modal && modal != this ? modal : nullptr;
        if (QWidget* active = QApplication::activeWindow(); active && active != this)
            m_caller = active;
        else if (dialog)
            m_caller = dialog;
        QWindow* owner = dialog ? dialog->windowHandle() : nullptr;
        winId();
        if (QWindow* handle = windowHandle(); handle && handle->transientParent() != owner) {
            // A shown window takes its new owner when shown again.
            hide();
            handle->setTransientParent(owner);
        }
        if (isMinimized())
            showNormal();
        // Beside a dialog whenever it shows anew or would cover the dialog;
        // else, the first time, over the program.
        if (dialog && (!isVisible() || frameGeometry().intersects(dialog->frameGeometry())))
            PlaceBesideDialog(dialog);
        else if (!m_placed)
            PlaceOver(dialog);
        show();
        raise();
        activateWindow();
    }

    void PlaceBesideDialog(QWidget* dialog) {
        const QRect caller = dialog->frameGeometry();
        const QRect area = AreaFor(dialog);
        // Placed by its frame: the one the window manager gave it, or,
        // before it framed the window, the one it gives the others.
        const QMargins margins = FrameMargins();
        const QSize outer = size().grownBy(margins);
        const CRect placed =
            PlaceBeside(CRect(caller.left(), caller.top(), caller.right() + 1, caller.bottom() + 1),
                        CSize(outer.width(), outer.height()),
                        CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1),
                        kNarrowest, ButtonsOf(dialog));
        SetFrame(QRect(placed.left, placed.top, placed.Width(), placed.Height()), margins);
        // Narrowed, the page keeps most of the width.
        const QMargins inside = layout()->contentsMargins();
        const int inner = width() - inside.left() - inside.right();
        const int panes = std::min(kPanesWidth, static_cast<int>(inner * kNarrowPanesShare));
        m_splitter->setSizes({panes, std::max(inner - panes, 0)});
        m_placed = true;
    }

    // The work area of the window's screen.
    static QRect AreaFor(const QWidget* window) {
        QScreen* screen = window->screen();
        return !screen || screen == QGuiApplication::primaryScreen() ? orv::backend::WorkAreaRect()
                                                                     : screen->availableGeometry();
    }

    QMargins FrameMargins() const {
        const QWindow* handle = windowHandle();
        const QMargins own = handle && handle->handle() ? handle->frameMargins() : QMargins();
        return own.isNull() ? orv::backend::ExpectedFrameMargins() : own;
    }

    // The client area set so that the frame around it is the one asked for;
    // set again as the window manager frames the window.
    void SetFrame(const QRect& frame, const QMargins& margins) {
        m_frame = frame;
        m_settles = 0;
        m_requested = frame.marginsRemoved(margins);
        setGeometry(m_requested);
    }

    // Once shown and framed: where the frame is not the one asked for (other
    // widths, or a manager that took the client's place for the frame's),
    // the client area is asked for again, the manager's offset undone; a
    // few times at most, then the window stays where it is.
    void SettleFrame() {
        const QWindow* handle = windowHandle();
        if (!m_frame || !isVisible() || !handle || !handle->handle() ||
            windowState() != Qt::WindowNoState)
            return;
        const QMargins reported = handle->frameMargins();
        if (reported.isNull())
            return;
        const QRect client = m_frame->marginsRemoved(reported);
        if (geometry() == client || ++m_settles > 3) {
            m_frame.reset();
            return;
        }
        const QPoint offset = geometry().topLeft() - m_requested.topLeft();
        m_requested = client.translated(-offset);
        setGeometry(m_requested);
    }

    // Where the dialog's push buttons are on the screen: OK and Cancel,
    // and the New, Delete and Duplicate beside a list (those of a property
    // sheet and of its page in front too); none when it shows none.
    static std::vector<CRect> ButtonsOf(QWidget* dialog) {
        std::vector<CRect> buttons;
        const OrvWindow* top = orv::backend::RecordOf(dialog);
        if (!top)
            return buttons;
        std::vector<const OrvWindow*> pending{top};
        while (!pending.empty()) {
            const OrvWindow* w = pending.back();
            pending.pop_back();
            for (const OrvWindow* child : w->children) {
                pending.push_back(child);
                const DWORD type = child->style & BS_TYPEMASK;
                if (!orv::backend::HasClass(child, "Button") ||
                    (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) || !child->widget ||
                    !child->widget->isVisible())
                    continue;
                const QPoint at = child->widget->mapToGlobal(QPoint(0, 0));
                const QSize size = child->widget->size();
                buttons.emplace_back(at.x(), at.y(), at.x() + size.width(), at.y() + size.height());
            }
        }
        return buttons;
    }

    // The first time it shows, the window is centred on the program's window
    // it was opened from (the dialog, else the main window), kept on that
    // window's screen; afterwards it stays where the user put it.
    void PlaceOver(QWidget* dialog) {
        QWidget* over = dialog;
        if (!over && QApplication::activeWindow() != this)
            over = QApplication::activeWindow();
        if (!over)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != this && top->isVisible() && top->windowType() == Qt::Window) {
                    over = top;
                    break;
                }
        if (!over)
            return;
        const QRect frame = over->frameGeometry();
        const QRect area = AreaFor(over);
        const QMargins margins = FrameMargins();
        QRect placed(QPoint(0, 0), size().grownBy(margins).boundedTo(area.size()));
        placed.moveCenter(frame.center());
        placed.moveLeft(
            std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
        placed.moveTop(
            std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
        SetFrame(placed, margins);
        m_placed = true;
    }

    HelpWindowState State() const {
        HelpWindowState state;
        state.visible = isVisible();
        const QRect frame = frameGeometry();
        state.left = frame.left();
        state.top = frame.top();
        state.width = frame.width();
        state.height = frame.height();
        state.pageWidth = m_page->width();
        state.page = m_page->source().isLocalFile()
                         ? FromQString(m_page->source().adjusted(QUrl::RemoveFragment).fileName())
                         : std::string();
        state.anchor = FromQString(m_page->source().fragment());
        state.anchorTop = AnchorTop(m_page->source().fragment());
        state.title = FromQString(m_page->documentTitle());
        state.indexInFront = m_panes->currentIndex() == kIndexTab;
        state.contents = ContentsLines();
        state.selectedContents = SelectedContentsLine();
        state.filter = FromQString(m_filter->text());
        for (int i = 0; i < m_list->count(); ++i)
            state.listed.push_back(FromQString(m_list->item(i)->text()));
        return state;
    }

    void Resize(int width, int height) { resize(width, height); }

    void Scroll(int lines) {
        QScrollBar* scroll = m_page->verticalScrollBar();
        for (int i = 0; i < std::abs(lines); ++i)
            scroll->triggerAction(lines < 0 ? QAbstractSlider::SliderSingleStepSub
                                            : QAbstractSlider::SliderSingleStepAdd);
    }

    void TypeFilter(const std::string& text) {
        m_panes->setCurrentIndex(kIndexTab);
        m_filter->setText(ToQString(text));
    }

    void FollowHref(const std::string& href) { Follow(QUrl(ToQString(href))); }

    std::vector<std::string> ContentsLines() const {
        std::vector<std::string> lines;
        for (QTreeWidgetItemIterator it(m_contents); *it; ++it)
            lines.push_back(FromQString((*it)->text(0)));
        return lines;
    }
    std::string SelectedContentsLine() const {
        const QTreeWidgetItem* item = m_contents->currentItem();
        return item ? FromQString(item->text(0)) : std::string();
    }

protected:
    // Closed, the window goes: the next request makes a new one. Closed
    // while it had the keys, it hands them back to the window it was asked
    // from once it is hidden (with no window manager to do so, they would
    // go nowhere).
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (!event->isAccepted())
            return;
        m_handBack = QApplication::activeWindow() == this;
        if (Window() == this)
            Window().clear();
        deleteLater();
    }

    bool event(QEvent* event) override {
        const bool done = QWidget::event(event);
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            SettleFrame();
        return done;
    }

    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        if (m_handBack && m_caller && m_caller->isVisible())
            m_caller->activateWindow();
        m_handBack = false;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        // Down in the filter moves through the list.
        if (object == m_filter && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_list->count() > 0) {
                const int row = std::clamp(m_list->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0,
                                           m_list->count() - 1);
                m_list->setCurrentRow(row);
                return true;
            }
        }
        return QWidget::eventFilter(object, event);
    }

private:
    void PinAnchor(const QString& anchor) {
        m_pinnedAnchor = anchor;
        ScrollToPinned();
    }

    // The pinned anchor's line at the top. Room below the page's end lets
    // a section near the end come to the top as well.
    void ScrollToPinned() {
        QTextFrame* root = m_page->document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        const int room = m_page->viewport()->height();
        if (format.bottomMargin() < room) {
            format.setBottomMargin(room);
            root->setFrameFormat(format);
        }
        m_page->scrollToAnchor(m_pinnedAnchor);
    }

    // The top of the line that holds the anchor, in the page's viewport.
    std::optional<int> AnchorTop(const QString& anchor) const {
        if (anchor.isEmpty())
            return std::nullopt;
        const QTextDocument* document = m_page->document();
        const auto topAt = [this](int position) {
            QTextCursor cursor(m_page->document());
            cursor.setPosition(position);
            return m_page->cursorRect(cursor).top();
        };
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.charFormat().anchorNames().contains(anchor))
                return topAt(block.position());
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorNames().contains(anchor))
                    return topAt(it.fragment().position());
        }
        return std::nullopt;
    }

    void NoteSource() {
        const QString title = m_page->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help")
                                       : QStringLiteral("Help - ") + title);
    }

    HelpGuidePages m_guide;
    std::vector<HelpKeyword> m_matches;
    bool m_placed = false;
    // The frame the window is being placed by, and the client area last
    // asked for.
    std::optional<QRect> m_frame;
    QRect m_requested;
    int m_settles = 0;
    bool m_handBack = false;
    // The window the help was asked from.
    QPointer<QWidget> m_caller;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_panes = nullptr;
    QTreeWidget* m_contents = nullptr;
    QTextBrowser* m_page = nullptr;
    QLineEdit* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    // The anchor the page was opened at while the user has not scrolled.
    QString m_pinnedAnchor;
};

HelpWindow* TheWindow() {
    if (!Window())
        Window() = new HelpWindow;
    return Window();
}

} // namespace

bool OpenHelpWindowAt(const HelpGuidePages& guide, const std::string& target) {
    HelpWindow* window = TheWindow();
    // The guide is read anew at every request, so a changed guide shows.
    window->SetGuide(guide);
    if (!window->ShowTarget(target))
        return false;
    window->ShowContents();
    window->Present();
    return true;
}

bool OpenHelpWindowIndex(const HelpGuidePages& guide, const std::string& partialKey) {
    HelpWindow* window = TheWindow();
    // The guide is read anew at every request, so a changed guide shows.
    window->SetGuide(guide);
    window->ShowIndex(partialKey);
    const std::vector<HelpKeyword> found = guide.matchKeywords(partialKey);
    const bool hasPage = !window->State().page.empty();
    if (!partialKey.empty() && !found.empty())
        window->ShowTarget(found.front().target);
    else if (!hasPage)
        window->ShowTarget(kHelpContentsPage);
    window->Present();
    return true;
}

HelpWindowState CurrentHelpWindowState() {
    return Window() ? Window()->State() : HelpWindowState();
}

void TypeHelpIndexFilter(const std::string& text) {
    if (Window())
        Window()->TypeFilter(text);
}

bool ChooseHelpIndexRow(int row) {
    return Window() && Window()->ChooseRow(row);
}

void FollowHelpLink(const std::string& href) {
    if (Window())
        Window()->FollowHref(href);
}

bool SaveHelpWindowImage(const std::string& path) {
    if (!Window() || !Window()->isVisible())
        return false;
    return Window()->grab().save(ToQString(path), "PNG");
}

void CloseHelpWindow() {
    if (HelpWindow* window = Window()) {
        window->close();
        // Gone now, not once the events are next handled.
        delete window;
    }
}

void ResizeHelpWindow(int width, int height) {
    if (Window())
        Window()->Resize(width, height);
}

void ScrollHelpPage(int lines) {
    if (Window())
        Window()->Scroll(lines);
}

DWORD HelpContextOfFocus() {
    // An open menu: its highlighted command.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        const QAction* action = menu->activeAction();
        const UINT id = action && !action->menu() ? action->data().toUInt() : 0;
        return id ? HelpContextOfCommand(id) : 0;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* modal = QApplication::activeModalWidget();
    // The window system may not have moved the focus into a dialog that
    // just opened: the modal dialog counts then.
    if (modal && (!focus || focus->window() != modal))
        focus = modal;
    if (!focus)
        focus = QApplication::activeWindow();
    if (!focus || (Window() && focus->window() == Window()))
        return 0;
    OrvWindow* record = nullptr;
    for (QWidget* w = focus; w && !record; w = w->parentWidget())
        record = orv::backend::RecordOf(w);
    return record ? HelpContextOfWindow(orv::backend::ObjectOf(record)) : 0;
}

namespace {

class HelpKey : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const DWORD context = HelpContextOfFocus();
        // The menus close, as a chosen item closes them.
        for (int open = 0; open < 16; ++open) {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup)
                break;
            popup->close();
        }
        if (context)
            ShowHelpContext(context);
        else
            ShowHelpContents();
        return true;
    }
};

} // namespace

void InstallHelpKey() {
    static HelpKey* filter = nullptr;
    if (filter || !qApp)
        return;
    // Installed after the event router, so that it sees F1 first.
    orv::backend::EnsureEventRouter();
    filter = new HelpKey;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}
