/*
 * Holds, measures and draws the text of one report cell, as a single line, wrapped, or split at
 * tabs into pieces that stand at tab stops. Measuring runs before drawing: it picks the most
 * detailed form of a stored figure that fits the width, sets the cell's height and remembers the
 * text height that drawing uses for vertical alignment. Fitting, measuring and drawing of tabbed
 * text take the piece positions from the same walk, so they agree on where a piece stands. A
 * joined cell is such a text laid over several member cells, which are then no longer drawn
 * themselves.
 */
#include "report/rep_text_element.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/decimal_text.h"
#include "controls/value_formatter.h"
#include "report/rep_context.h"

namespace {

// Shared by measuring and drawing, so that the widths agree. DT_NOPREFIX keeps an ampersand as a
// printed character.
constexpr UINT kPieceFormat = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE;
// Leaves the device's text colour in force. No RGB value can equal it, as the top byte of those is
// 0.
constexpr COLORREF kKeepTextColour = 0xFFFFFFFF;

// Gives one piece more than there are tabs, with empty pieces for neighbouring tabs. Piece numbers
// therefore match stop numbers, and even an empty text has one piece.
std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == '\t')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// Width of a piece measured single-line.
int PieceWidth(CDC* dc, const std::string& piece) {
    if (piece.empty())
        return 0;
    CRect r(0, 0, 0, 0);
    dc->DrawText(piece, &r, DT_CALCRECT | kPieceFormat);
    return r.Width();
}

// The left and right edges of a piece of a tabbed text placed at x by the
// kind of its stop, where Draw puts it.
std::pair<int, int> PieceSpan(CDC* dc, const std::string& piece, int x, int kind, char decimal) {
    // A centred piece of width 51 at x runs from x - 26 to x + 25. At a decimal stop the decimal
    // sign begins at x; a piece without one ends at x, as at a right stop.
    const int width = PieceWidth(dc, piece);
    const size_t dot = piece.find(decimal);
    if (kind == kRepTabLeft)
        return {x, x + width};
    if (kind == kRepTabCentre)
        return {x - (width + 1) / 2, x - (width + 1) / 2 + width};
    if (kind == kRepTabDecimal && dot != std::string::npos)
        return {x - PieceWidth(dc, piece.substr(0, dot)), x + PieceWidth(dc, piece.substr(dot))};
    return {x - width, x};
}

} // namespace

// Lists the forms from the most detailed to the coarsest, and FittedFigure takes the first that
// fits. 12345.6 with "%.2f" gives 12345.60, 12346, 12.3 k and 12 k. An infinite value has no form
// at all, which leads the callers to the overflow mark.
std::vector<std::string> FigureForms(double value, const char* format) {
    if (std::isnan(value))
        return {"-"};
    if (std::isinf(value))
        return {};
    std::vector<std::string> forms = {StringPrintf(format, value), StringPrintf("%.0f", value)};
    static const char* const kPrefixes[] = {"k", "M", "G", "T", "P", "E"};
    double scaled = value;
    for (const char* prefix : kPrefixes) {
        // Scaled from the unrounded value step by step, so rounding in one form does not carry
        // into the next.
        scaled /= 1000.0;
        // Never "0.0 M" for what is less than a million.
        if (std::fabs(scaled) < 1.0)
            break;
        forms.push_back(StringPrintf("%.1f ", scaled) + prefix);
        forms.push_back(StringPrintf("%.0f ", scaled) + prefix);
    }
    return forms;
}

std::string FormatPoint3D(const CValueFormatter& formatter, double x, double y, double z) {
    constexpr size_t kSlot = 20;
    // Each number is cut to 20 characters, which bounds the length of the line. It shares its
    // piece with the comma or bracket after it, so the whole needs three tab stops.
    auto slot = [&](double v) { return formatter.FormatTwoDecimals(v).substr(0, kSlot); };
    return "(\t" + slot(x) + ",\t" + slot(y) + ",\t" + slot(z) + ")";
}

// Without a context the element has no font, and GetTextExtent then returns an empty size.
CRepTextElement::CRepTextElement(CRepContext* context, const std::string& text)
    : m_text(text), m_font(context ? context->GetFont("Arial", 10.0f, 0) : nullptr) {
    m_tabs.decimal = GetDecimalPoint();
}

// A copy starts unmerged and without a fixed rectangle, so it is drawn and can be measured anew.
// The remembered text height comes along, which lets the copy on a page align its text without
// another measurement.
CRepTextElement::CRepTextElement(const CRepTextElement& other)
    : CRepPageElement(other), m_text(other.m_text), m_figure(other.m_figure),
      m_figureFormat(other.m_figureFormat), m_figureBefore(other.m_figureBefore),
      m_figureAfter(other.m_figureAfter), m_hAlign(other.m_hAlign), m_vAlign(other.m_vAlign),
      m_wordWrap(other.m_wordWrap), m_lineHeight(other.m_lineHeight), m_format(other.m_format),
      m_font(other.m_font), m_tabs(other.m_tabs), m_tabbed(other.m_tabbed), m_fixedRect(0) {
    m_merged = 0;
}

CRepPageElement* CRepTextElement::Clone() const {
    return new CRepTextElement(*this);
}

int CRepTextElement::SetText(const std::string& text) {
    m_text = text;
    // Without this the next CalcRect would overwrite the new text with the old figure.
    m_figure.reset();
    return static_cast<int>(m_text.size());
}

void CRepTextElement::SetFigure(double value, const char* format, const std::string& before,
                                const std::string& after) {
    // The width may not be known yet, so the most detailed form stands in the text for now. Value,
    // format and surrounding texts are kept, and each CalcRect fits them again from the full
    // value, so a column made wider gets its digits back.
    const std::vector<std::string> forms = FigureForms(value, format);
    m_text = before + (forms.empty() ? kFigureOverflowMark : forms.front()) + after;
    m_figure = value;
    m_figureFormat = format;
    m_figureBefore = before;
    m_figureAfter = after;
}

bool CRepTextElement::FigureFits(CDC* dc, const std::string& text, int width) const {
    if (!m_tabbed)
        return PieceWidth(dc, text) <= width;
    // The tabs in front of the figure give the number of its piece: one tab before it means piece
    // 1, the second.
    const int figure =
        static_cast<int>(std::count(m_figureBefore.begin(), m_figureBefore.end(), '\t'));
    const int gap = PieceWidth(dc, " ");
    std::vector<std::pair<int, int>> spans; // of the pieces with ink
    // Position of the figure among the pieces that have ink. Empty pieces are left out of the
    // list, so it can be lower than the piece number.
    int at = -1;
    int k = 0;
    ForEachPiece(dc, text, [&](const std::string& piece, int x, int kind) {
        if (!piece.empty()) {
            if (k == figure)
                at = static_cast<int>(spans.size());
            spans.push_back(PieceSpan(dc, piece, x, kind, m_tabs.decimal));
        }
        ++k;
    });
    if (at < 0)
        return true;
    const auto [left, right] = spans[static_cast<size_t>(at)];
    // The figure has to stay inside the cell and keep at least one blank's width from every other
    // piece. Overlaps among the other pieces are not looked at, since a shorter figure would not
    // cure them.
    if (left < 0 || right > width)
        return false;
    for (size_t i = 0; i < spans.size(); ++i) {
        const int ii = static_cast<int>(i);
        if ((ii < at && spans[i].second + gap > left) || (ii > at && right + gap > spans[i].first))
            return false;
    }
    return true;
}

// Needs a stored figure; CalcRect checks for one before calling.
std::string CRepTextElement::FittedFigure(CDC* dc, int width) const {
    for (const std::string& form : FigureForms(*m_figure, m_figureFormat.c_str())) {
        std::string text = m_figureBefore + form + m_figureAfter;
        if (FigureFits(dc, text, width))
            return text;
    }
    // The mark in the figure's place; a tabbed line keeps its label and
    // unit around it. A column narrower than the mark still shows that its
    // figure is missing, with one sign.
    std::string marked = m_figureBefore + kFigureOverflowMark + m_figureAfter;
    if (m_tabbed || FigureFits(dc, marked, width))
        return marked;
    return PieceWidth(dc, kFigureOverflowMark) <= width ? kFigureOverflowMark : "#";
}

// 1 is right, 2 is centre, anything else left. The flags matter for untabbed text only, as tabbed
// pieces are aligned by the kind of their stop.
void CRepTextElement::SetHAlign(int align) {
    m_hAlign = static_cast<int16_t>(align);
    m_format &= ~(DT_CENTER | DT_RIGHT);
    if (align == 1)
        m_format |= DT_RIGHT;
    else if (align == 2)
        m_format |= DT_CENTER;
}

// 0 is top, 1 is bottom, 2 is centre. Draw takes the position from m_vAlign and strips the flags,
// because DrawText honours them only for single lines.
void CRepTextElement::SetVAlign(int align) {
    m_vAlign = static_cast<int16_t>(align);
    if (align == 0)
        m_format &= ~(DT_VCENTER | DT_BOTTOM);
    else if (align == 1)
        m_format = (m_format & ~DT_VCENTER) | DT_BOTTOM;
    else if (align == 2)
        m_format = (m_format & ~DT_BOTTOM) | DT_VCENTER;
}

// Wrapping and tabs exclude each other, so switching wrapping on ends tabbing. Switching it off
// leaves tabbing alone, which SetTabbed relies on.
void CRepTextElement::SetWordWrap(bool on) {
    m_wordWrap = on ? 1 : 0;
    if (on) {
        m_tabbed = 0;
        m_format = (m_format | DT_WORDBREAK) & ~DT_SINGLELINE;
    } else {
        m_format = (m_format & ~DT_WORDBREAK) | DT_SINGLELINE;
    }
}

void CRepTextElement::SetTabbed(bool on) {
    m_tabbed = on ? 1 : 0;
    if (on)
        SetWordWrap(false);
}

// More stops than before resets all of them to the default, while fewer keeps the first ones.
// Positions and kinds must therefore be set after the count.
void CRepTextElement::SetTabCount(int count) {
    count = std::max(count, 0);
    if (count > m_tabs.count)
        m_tabs.stops.assign(static_cast<size_t>(count), CRepTabStop{});
    else
        m_tabs.stops.resize(static_cast<size_t>(count));
    m_tabs.count = count;
}

// Writes only as many positions as there are stops, so SetTabCount has to come first. The kinds of
// the stops are kept.
void CRepTextElement::SetTabPositions(const int* positions, int count) {
    SetTabbed(true);
    for (int i = 0; i < std::min(count, m_tabs.count); ++i)
        m_tabs.stops[static_cast<size_t>(i)].position = positions[i];
}

// Copies the stops and sets the count itself. With none given the text stays tabbed and uses the
// default spacing of NextStop.
void CRepTextElement::SetTabStops(const CRepTabStop* stops, int count) {
    SetTabbed(true);
    if (count <= 0 || !stops) {
        m_tabs.stops.clear();
        m_tabs.count = 0;
        return;
    }
    m_tabs.stops.assign(stops, stops + count);
    m_tabs.count = count;
}

// From now on CalcRect returns this rectangle without measuring. A joined cell uses it to pass the
// height it needs on to the rows of its members.
void CRepTextElement::SetFixedRect(const CRect& rect) {
    SetRect(rect);
    m_fixedRect = 1;
}

int CRepTextElement::AverageCharWidth(CDC* dc) {
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // At least 1, so that the default stops always move to the right.
    return std::max(1, tm.tmAveCharWidth);
}

void CRepTextElement::NextStop(int k, int* x, int* kind, int avgCharWidth) const {
    const int n = m_tabs.count;
    if (n <= 0) {
        // Without stops the text expands its tabs every 8 average widths.
        *x = (k + 1) * 8 * avgCharWidth;
        *kind = kRepTabLeft;
        return;
    }
    // Past the last stop the row of stops repeats, shifted by the position of the last. With stops
    // at 100 and 250, k = 2 gives 350 and k = 3 gives 500, with the kinds repeating as well.
    const CRepTabStop& stop = m_tabs.stops[static_cast<size_t>(k % n)];
    *x = stop.position + (k / n) * m_tabs.stops[static_cast<size_t>(n - 1)].position;
    *kind = stop.kind;
}

void CRepTextElement::ForEachPiece(
    CDC* dc, const std::function<void(const std::string&, int, int)>& visit) const {
    ForEachPiece(dc, m_text, visit);
}

// Calls visit for each piece with its x from the left edge of the text. Stops are absolute, so a
// long piece does not push the next one along but can run into it. The element's font must already
// be selected, since the default stops depend on it.
void CRepTextElement::ForEachPiece(
    CDC* dc, const std::string& text,
    const std::function<void(const std::string&, int, int)>& visit) const {
    const std::vector<std::string> pieces = SplitTabs(text);
    const int avg = AverageCharWidth(dc);
    int x = 0, kind = kRepTabLeft;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            NextStop(static_cast<int>(k) - 1, &x, &kind, avg);
        visit(pieces[k], x, kind);
    }
}

CSize CRepTextElement::GetTextExtent(CDC* dc, bool remember) {
    if (!m_font)
        return CSize(0, 0);
    CFont* old = dc->SelectObject(m_font);
    CSize extent(0, 0);
    // The width of a tabbed text is the farthest right edge of its pieces. A right-aligned piece
    // ends at its stop, so the stop itself counts.
    if (m_tabbed) {
        CRect line(0, 0, 0, 0);
        extent.cy = dc->DrawText("", &line, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
        if (!m_text.empty()) {
            ForEachPiece(dc, [&](const std::string& piece, int x, int kind) {
                int right = x;
                const size_t dot = piece.find(m_tabs.decimal);
                if (kind == kRepTabLeft)
                    right = x + PieceWidth(dc, piece);
                else if (kind == kRepTabCentre)
                    right = x + (PieceWidth(dc, piece) + 1) / 2;
                else if (kind == kRepTabDecimal && dot != std::string::npos)
                    right = x + PieceWidth(dc, piece.substr(dot));
                extent.cx = std::max<int>(extent.cx, right);
            });
        }
    } else if (m_wordWrap && m_rectSet) {
        if (!m_text.empty()) {
            // Wrapped text is measured within the width of the present rectangle, so that has to
            // be set before.
            CRect r = m_rect;
            dc->DrawText(m_text, &r, m_format | DT_CALCRECT);
            extent = CSize(r.Width(), r.Height());
        }
    } else if (!m_text.empty()) {
        CRect r(0, 0, 0, 0);
        dc->DrawText(m_text, &r, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
        extent = CSize(r.Width(), r.Height());
    }
    dc->SelectObject(old);
    if (remember)
        m_lineHeight = extent.cy;
    return extent;
}

CRect CRepTextElement::CalcRect(CDC* dc, bool selectFont) {
    if (m_fixedRect)
        return m_rect;
    // With selectFont false the caller must have selected the font already, as
    // CRepTable::MeasureRows does to save changes.
    CFont* old = selectFont && m_font ? dc->SelectObject(m_font) : nullptr;
    // The figure is fitted before the height is taken, because its form decides the text that gets
    // measured. Without a width there is nothing to fit to.
    if (m_figure && m_rect.Width() > 0)
        m_text = FittedFigure(dc, m_rect.Width());
    CRect rect = m_rect;
    if (m_wordWrap && !m_tabbed) {
        CRect r = m_rect;
        // DrawText may widen the rectangle for a long word; only the bottom is taken over, so the
        // cell keeps its width.
        const int height = dc->DrawText(m_text, &r, m_format | DT_CALCRECT);
        rect.bottom = r.bottom;
        m_lineHeight = height;
    } else {
        const CSize extent = GetTextExtent(dc, true);
        // A single line can widen the rectangle but never narrows it, so a cell stays at least as
        // wide as its column.
        rect.right = rect.left + std::max<int>(extent.cx, m_rect.Width());
        rect.bottom = rect.top + extent.cy;
    }
    if (old)
        dc->SelectObject(old);
    SetRect(rect);
    return rect;
}

void CRepTextElement::Draw(CDC* dc) {
    // The joined cell covers this place and draws both text and borders for its members.
    if (m_merged)
        return;
    DrawBorders(dc);
    const UINT format = m_format & ~(DT_VCENTER | DT_BOTTOM);
    CFont* oldFont = m_font ? dc->SelectObject(m_font) : nullptr;
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour =
        m_colour != kKeepTextColour ? dc->SetTextColor(m_colour) : dc->GetTextColor();
    // Still 0 when nothing was measured; a sample text then supplies the height of one line.
    if (m_lineHeight == 0) {
        CRect probe(0, 0, 0, 0);
        m_lineHeight = dc->DrawText("Ag|", &probe, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
    }
    CRect r = m_rect;
    // A text height of 20 in a rectangle from 100 to 160 moves the top to 120. For wrapped text
    // the remembered height covers all its lines, so the block is centred as a whole.
    if (m_vAlign == 2)
        r.top += static_cast<int>((r.bottom - m_lineHeight - r.top) * 0.5 + 0.5);
    else if (m_vAlign == 1)
        r.top = r.bottom - m_lineHeight;
    if (!m_tabbed) {
        dc->DrawText(m_text, &r, format);
    } else {
        ForEachPiece(dc, [&](const std::string& piece, int x, int kind) {
            const int at = r.left + x;
            const size_t dot = piece.find(m_tabs.decimal);
            if (kind == kRepTabLeft) {
                CRect cell(at, r.top, r.right, r.bottom);
                dc->DrawText(piece, &cell, kPieceFormat);
            } else if (kind == kRepTabCentre) {
                const int w = PieceWidth(dc, piece);
                CRect cell(at - (w + 1) / 2, r.top, r.right, r.bottom);
                dc->DrawText(piece, &cell, kPieceFormat);
            } else if (kind == kRepTabDecimal && dot != std::string::npos) {
                // The part before the decimal sign ends at the stop and the rest starts there,
                // which lines up the signs of figures below each other whatever their number of
                // digits.
                CRect before(r.left, r.top, at, r.bottom);
                dc->DrawText(piece.substr(0, dot), &before, kPieceFormat | DT_RIGHT);
                CRect after(at, r.top, r.right, r.bottom);
                dc->DrawText(piece.substr(dot), &after, kPieceFormat);
            } else {
                // Right stops, and decimal stops whose piece has no decimal sign: the piece ends
                // at the stop, so a whole number lines up with the digits before the sign.
                CRect cell(r.left, r.top, at, r.bottom);
                dc->DrawText(piece, &cell, kPieceFormat | DT_RIGHT);
            }
        });
    }
    // The device context is shared with other elements, so everything changed above is put back.
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    if (oldFont)
        dc->SelectObject(oldFont);
}

CRepJoinedCell::CRepJoinedCell(int firstColumn, int lastColumn, int firstRow, int lastRow,
                               CRepContext* context)
    : CRepTextElement(context, ""), m_firstColumn(firstColumn), m_lastColumn(lastColumn),
      m_firstRow(firstRow), m_lastRow(lastRow) {}

// The list of members is not copied. The copy on a page keeps text, range and rectangle, but no
// pointers into the table's cells.
CRepJoinedCell::CRepJoinedCell(const CRepJoinedCell& other)
    : CRepTextElement(other), m_firstColumn(other.m_firstColumn), m_lastColumn(other.m_lastColumn),
      m_firstRow(other.m_firstRow), m_lastRow(other.m_lastRow) {}

CRepPageElement* CRepJoinedCell::Clone() const {
    return new CRepJoinedCell(*this);
}

void CRepJoinedCell::Draw(CDC* dc) {
    CRepTextElement::Draw(dc);
}

// Stores a plain pointer; the cell stays with its column. The merged mark keeps it from being
// drawn or placed alone, and the owner link tells CRepColumn::LastHeadingRow how far a joined
// heading reaches. Cells must be added column by column for CalcRect.
void CRepJoinedCell::AddMember(CRepTextElement* cell) {
    m_members.push_back(cell);
    m_text += cell->GetText();
    cell->m_merged = 1;
    cell->m_owner = this;
}

CRect CRepJoinedCell::CalcRect(CDC* dc, int width) {
    // The members may stand where an earlier page or column block put
    // them, or still in their columns' own places: the height is that of
    // the first column's members, one per row, and the width the columns'
    // when given.
    const size_t rows = static_cast<size_t>(std::max(m_lastRow - m_firstRow + 1, 1));
    CRect united;
    int height = 0;
    for (size_t i = 0; i < m_members.size(); ++i) {
        const CRect r = m_members[i]->CalcRect(dc, true);
        united = UniteRects(united, r);
        // The first members are those of the first column, so their heights add up to the height
        // of the joined rows without counting a row once per column.
        if (i < rows)
            height += r.Height();
    }
    if (!m_members.empty()) {
        const CRect first = m_members.front()->GetRect();
        united = CRect(first.left, first.top, width > 0 ? first.left + width : united.right,
                       first.top + height);
    }
    SetRect(united);
    // Measures the joined text in the united width, where it may wrap to more lines than the
    // members have room for.
    const CRect needed = CRepTextElement::CalcRect(dc, true);
    if (needed.Height() > united.Height())
        for (CRepTextElement* member : m_members) {
            CRect r = member->GetRect();
            r.bottom = r.top + needed.Height();
            // Fixed, so that the row measurement that follows takes this height instead of that of
            // the members' blanks. A group text needing 80 over one row of 40 makes that row 80
            // high. Later measurements start from the fixed height, so it can grow but not shrink.
            member->SetFixedRect(r);
        }
    return m_rect;
}

// Covers all members where they stand now and measures nothing, so they must have been placed
// together first. CRepTable::PlaceJoinedCells unites only the members of its own block instead.
void CRepJoinedCell::SetRectFromMembers() {
    CRect united;
    for (CRepTextElement* member : m_members) {
        united = UniteRects(united, member->GetRect());
    }
    SetRect(united);
}
