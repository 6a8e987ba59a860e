//-----------------------------------------------------------------------------
// Centred text and placement handles of the project's drawing objects.
//-----------------------------------------------------------------------------
#include "drawing/project_draw_helpers.h"

#include <cstring>

#include "drawing/draw_primitives.h"

namespace {

constexpr int kYProbe = 10000;

} // namespace

COLORREF DeviceColor(CDC* dc, COLORREF color) {
    const int colors = dc->GetDeviceCaps(NUMCOLORS);
    return colors == -1 || colors > 2 ? color : RGB(0, 0, 0);
}

void DrawCentredText(CDC* dc, CPoint at, const std::string& text) {
    const CSize size = dc->GetTextExtent(text);
    // Text is placed by the top of its cell: where a step along logical y
    // lands on the device tells which sign "down" has. The step is long
    // enough to cover a device pixel in any mapping mode.
    CPoint probe[2] = {{0, 0}, {0, kYProbe}};
    dc->LPtoDP(probe, 2);
    const bool yUp = probe[1].y < probe[0].y;
    const int halfHeight = size.cy / 2;
    dc->TextOut(at.x - size.cx / 2, yUp ? at.y + halfHeight : at.y - halfHeight, text);
}

CSelectedTextFont::CSelectedTextFont(CDC* dc, int height, int weight, COLORREF color) : m_dc(dc) {
    LOGFONT lf;
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
    m_font.CreateFontIndirect(&lf);
    m_oldFont = dc->SelectObject(&m_font);
    m_oldColor = dc->SetTextColor(color);
    m_oldMode = dc->SetBkMode(TRANSPARENT);
}

CSelectedTextFont::~CSelectedTextFont() {
    m_dc->SetBkMode(m_oldMode);
    m_dc->SetTextColor(m_oldColor);
    m_dc->SelectObject(m_oldFont);
}

void UpdatePlacementHandles(CDrawObj& owner, int count, CDC* dc,
                            const std::function<bool(int, CPoint&)>& position) {
    if (owner.GetSelected() && !owner.GetHandles() && count > 0) {
        CDrawHandleObj* first = nullptr;
        // Built from the last placement back, each handle owning the next.
        for (int i = count - 1; i >= 0; --i) {
            auto* handle = new CDrawHandleObj(&owner);
            handle->SetHandles(first);
            first = handle;
        }
        owner.SetHandles(first);
    }
    int i = 0;
    for (CDrawHandleObj* h = owner.GetHandles(); h; h = h->GetNext(), ++i) {
        CPoint p;
        if (position(i, p)) {
            h->SetPosition(p.x, p.y);
            if (dc)
                h->Draw(dc, nullptr);
        }
    }
    if (!owner.GetSelected())
        owner.SetHandles(nullptr);
}
