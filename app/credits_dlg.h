//-----------------------------------------------------------------------------
// The credits box: a list of pictures and lines scrolls upwards through a
// black area, one pixel every 20 ms, and starts again at its end.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/bitmap.h"
#include "platform/dialog.h"

class CEdition;

class CCreditsDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 130;
    // The scroll area (a static of the template) and the scrolling timer.
    static constexpr UINT kScrollAreaId = 1002;
    static constexpr UINT kTimerId = 150;
    static constexpr UINT kTickMs = 20;

    // The program's own list: the credit pictures, then blank lines.
    static const std::vector<CString>& Entries();

    // An entry ending in '\b' names a picture (resources/bitmaps/<name>.png);
    // one ending in '\t', '\n' or '\r' is a heading line (cyan, red and
    // underlined, yellow); any other is a plain white line.
    // edition: the program's name for the caption (none without one).
    explicit CCreditsDlg(const CEdition* edition = nullptr, CWnd* parent = nullptr,
                         const std::vector<CString>& entries = Entries());
    ~CCreditsDlg() override;

    // The state of the scrolling.
    const CString& CurrentEntry() const { return m_entry; }
    int NextEntry() const { return m_next; }
    int TickCounter() const { return m_tick; }
    int TicksPerEntry() const { return m_ticksPerEntry; }
    bool IsPictureLoaded() const { return m_pictureLoaded; }
    // The scroll area in the box's client coordinates.
    const CRect& ScrollArea() const { return m_scrollRect; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT id) override;
    void OnPaint() override;
    void OnOK() override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const CEdition* m_edition;
    // Draws the area's bottom line, which has just scrolled into view.
    void PaintNewLine(CDC& dc);
    void ReleasePicture();
    // Stops the scrolling; the box naming the picture that could not be
    // loaded follows once the paint is over.
    void ReportMissingPicture(const CString& name);

    std::vector<CString> m_entries;
    CRect m_scrollRect;
    CDC m_memDC;
    CBitmap* m_oldBitmap = nullptr;
    CString m_entry;
    int m_next = 0;
    int m_tick = 1;
    int m_ticksPerEntry = 15;
    CBitmap m_picture;
    BITMAP m_pictureSize;
    int m_rowsShown = 0;
    int m_pictureX = 0;
    bool m_pictureLoaded = false;
    CString m_missingPicture;
};
