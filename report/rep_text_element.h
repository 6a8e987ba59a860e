//-----------------------------------------------------------------------------
// Text elements of report pages: a text in a font of the report, aligned,
// word-wrapped or placed at tab stops, which measures the rectangle it
// needs; and joined cells, texts that span several table cells.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/string_printf.h"
#include "report/rep_page_element.h"

class CRepContext;
class CValueFormatter;

// "(\tx,\ty,\tz)" with each coordinate in two decimals, cut to 20
// characters: the coordinate columns of tabbed texts.
std::string FormatPoint3D(const CValueFormatter& formatter, double x, double y, double z);

// What a figure shows where not one of its forms fits its column.
inline constexpr const char* kFigureOverflowMark = "###";

// The forms a figure may take, fullest first: the value as the printf
// format gives it (one number, such as "%6.2f"); in whole units; then in
// thousands, millions and on up to 10^18, with "k", "M", "G", "T", "P" or
// "E" after it, first with one decimal, then with none, as far as the value
// is at least one of them. A value that is no number has the one form "-",
// an infinite one none.
std::vector<std::string> FigureForms(double value, const char* format);

// Kinds of tab stop.
constexpr int kRepTabLeft = 0;
constexpr int kRepTabRight = 1;
constexpr int kRepTabCentre = 2;
constexpr int kRepTabDecimal = 3;

struct CRepTabStop {
    int position = 0; // 0.1 mm from the element's left edge
    int kind = kRepTabLeft;
};

struct CRepTabStopList {
    int count = 0;
    char decimal = '.';
    std::vector<CRepTabStop> stops;
};

class CRepTextElement : public CRepPageElement {
public:
    // Arial 10 pt from the report's fonts; left, vertically centred,
    // word-wrapped.
    CRepTextElement(CRepContext* context, const std::string& text);
    // A deep copy owned by the page; neither fixed nor merged.
    CRepTextElement(const CRepTextElement& other);
    CRepPageElement* Clone() const override;
    void Draw(CDC* dc) override;

    int SetText(const std::string& text);
    // The program's own printf formats only (never a text from a table:
    // those go through FormatMessageText); the text grows as needed.
    template <typename... Args> void Format(const char* format, Args... args) {
        SetText(StringPrintf(format, args...));
    }
    void AppendText(const std::string& text) { m_text += text; }
    const std::string& GetText() const { return m_text; }
    // A figure: the value as the printf format gives it (one number, such
    // as "%6.2f"), with the texts before and after it ("2 * " before a lamp
    // flux, a label and a unit around a tabbed cost). Measured (CalcRect)
    // in a rectangle too narrow for that, it takes the first of its
    // FigureForms that fits, or the overflow mark: a figure never runs
    // beyond its column. It fits on one line in the rectangle's width; in a
    // tabbed text the figure's piece lies within the width and a space
    // clear of the pieces beside it. SetText makes the element a text
    // again.
    void SetFigure(double value, const char* format, const std::string& before = {},
                   const std::string& after = {});
    // 0 left, 1 right, 2 centre (others act as 0).
    void SetHAlign(int align);
    // 0 top, 1 bottom, 2 centre.
    void SetVAlign(int align);
    int GetHAlign() const { return m_hAlign; }
    int GetVAlign() const { return m_vAlign; }
    void SetWordWrap(bool on);
    bool GetWordWrap() const { return m_wordWrap != 0; }
    void SetFont(CFont* font) { m_font = font; }
    CFont* GetFont() const { return m_font; }
    void SetTabbed(bool on);
    bool IsTabbed() const { return m_tabbed != 0; }
    void SetTabCount(int count);
    void SetTabPositions(const int* positions, int count);
    void SetTabStops(const CRepTabStop* stops, int count);
    const CRepTabStopList& GetTabStops() const { return m_tabs; }
    void SetFixedRect(const CRect& rect);
    bool IsFixedRect() const { return m_fixedRect != 0; }
    UINT GetFormat() const { return m_format; }
    int GetLineHeight() const { return m_lineHeight; }

    // The extent of the text; with remember its height becomes the line height.
    CSize GetTextExtent(CDC* dc, bool remember);
    // Measures the rectangle the text needs, stores and returns it.
    CRect CalcRect(CDC* dc, bool selectFont);

protected:
    // Where piece k + 1 of a tabbed text starts and its kind.
    void NextStop(int k, int* x, int* kind, int avgCharWidth) const;
    static int AverageCharWidth(CDC* dc);
    // Calls visit with each piece of a tabbed text, its x from the left
    // edge and its kind.
    void ForEachPiece(CDC* dc,
                      const std::function<void(const std::string&, int, int)>& visit) const;
    void ForEachPiece(CDC* dc, const std::string& text,
                      const std::function<void(const std::string&, int, int)>& visit) const;

    // The text a figure takes in a width: the first of its forms that fits
    // in the font the dc holds, or the overflow mark.
    std::string FittedFigure(CDC* dc, int width) const;
    // Whether the text, the figure in one of its forms with its texts
    // before and after it, fits the width.
    bool FigureFits(CDC* dc, const std::string& text, int width) const;

    std::string m_text;
    std::optional<double> m_figure;
    std::string m_figureFormat;
    std::string m_figureBefore;
    std::string m_figureAfter;
    int16_t m_hAlign = 0;
    int16_t m_vAlign = 2;
    int m_wordWrap = 1;
    int m_lineHeight = 0;
    UINT m_format = DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS | DT_VCENTER | DT_WORDBREAK;
    CFont* m_font = nullptr;
    CRepTabStopList m_tabs;
    int m_tabbed = 0;
    int m_fixedRect = 0;
};

// A text spanning table cells: the member cells are merged into it.
class CRepJoinedCell : public CRepTextElement {
public:
    CRepJoinedCell(int firstColumn, int lastColumn, int firstRow, int lastRow,
                   CRepContext* context);
    CRepJoinedCell(const CRepJoinedCell& other);
    CRepPageElement* Clone() const override;
    void Draw(CDC* dc) override;

    void AddMember(CRepTextElement* cell);
    // The rectangle of the members, as wide as the columns it spans
    // (`width`; 0 takes the members' own extent), tall enough for the
    // text: members too low for it are made taller.
    CRect CalcRect(CDC* dc, int width = 0);
    void SetRectFromMembers();
    const std::vector<CRepTextElement*>& GetMembers() const { return m_members; }

    int m_firstColumn, m_lastColumn, m_firstRow, m_lastRow;

private:
    std::vector<CRepTextElement*> m_members;
};
