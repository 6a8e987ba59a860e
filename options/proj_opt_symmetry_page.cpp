/*
 * Lets the user choose a symmetry type and its origin, and shows the type as a picture. The type
 * is the common index: it selects the radio button in kTypeButtons and the squares in
 * DrawSymmetryPicture. A click stores the type in the options at once and redraws, while the
 * origin is stored only when the page is left. The options are held by pointer, so they must
 * outlive the page.
 */
#include "options/proj_opt_symmetry_page.h"

#include "model/placement.h"
#include "platform/dc.h"
#include "project/proj_opt.h"

IMPLEMENT_DYNAMIC(CProjOptSymmetryPage, COrvPropertyPage)

namespace {

constexpr UINT kTemplate = 10003;
constexpr int kCaptionText = 972;

constexpr int kOriginX = 10033;
constexpr int kOriginY = 10034;
constexpr int kPicture = 10037;
// Radio buttons of the types none, X, Y and XY.
constexpr int kTypeButtons[4] = {10038, 10039, 10041, 10040};

constexpr int kTexts[][2] = {{10036, 973}, {10038, 974}, {10039, 975}, {10041, 976}, {10040, 977},
                             {10035, 978}, {10044, 979}, {10045, 980}, {10042, 981}, {10043, 981}};

// Half the side of a square, in pixels.
constexpr int kHalfSquare = 10;

} // namespace

// The squares sit in the middle of the quadrants. In a 200 by 100 rectangle at the origin the axes
// cross at (100, 50) and the offsets Q and R are 50 and 25. The luminaire is then at (150, 25),
// its X copy at (50, 25), its Y copy at (150, 75) and the XY copy at (50, 75).
void DrawSymmetryPicture(CDC& dc, const CRect& rect, int16_t type) {
    dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    const int w = rect.Width(), h = rect.Height();
    const int W = w / 2, H = h / 2, Q = W / 2, R = H / 2;
    dc.MoveTo(W, rect.top);
    dc.LineTo(W, rect.bottom);
    dc.TextOut(W - 20, rect.top - 8, CString("Y"));
    dc.MoveTo(rect.left, H);
    dc.LineTo(rect.right, H);
    dc.TextOut(rect.right, H + 10, CString("X"));

    CBrush brush(kSymmetrySquareColor);
    CBrush* previous = dc.SelectObject(&brush);
    const auto square = [&dc](int x, int y) {
        dc.Rectangle(x - kHalfSquare, y - kHalfSquare, x + kHalfSquare, y + kHalfSquare);
    };
    square(W + Q, H - R);
    if (type == kMirrorX || type == kMirrorXY)
        square(W - Q, H - R);
    if (type == kMirrorXY)
        square(W - Q, H + R);
    if (type == kMirrorY || type == kMirrorXY)
        square(W + Q, H + R);
    // The brush must be out of the device context before its destructor deletes it.
    dc.SelectObject(previous);
}

CProjOptSymmetryPage::CProjOptSymmetryPage(CProjOpt* options)
    : COrvPropertyPage(kTemplate, kCaptionText), m_options(options) {}

void CProjOptSymmetryPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    m_buttons.AttachAll(dx, kTypeButtons);
    DDX_Control(dx, kOriginX, m_originX);
    DDX_Control(dx, kOriginY, m_originY);
}

BOOL CProjOptSymmetryPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    for (COrvNumEdit* edit : {&m_originX, &m_originY})
        edit->SetRange("-1000", "1000", FALSE, FALSE, 4, 2, FALSE);
    m_originX.SetFloat(m_options->symmetryXOriginM);
    m_originY.SetFloat(m_options->symmetryYOriginM);
    const int16_t type = m_options->symmetryType;
    for (int16_t t = kMirrorNone; t <= kMirrorXY; ++t)
        m_buttons.SetChecked(kTypeButtons[t], t == type);
    return TRUE;
}

// Takes the type from the options, not from the radio buttons, so the options must be up to date
// before the call.
void CProjOptSymmetryPage::DrawPicture() {
    CWnd* picture = GetDlgItem(kPicture);
    if (!picture || !picture->GetSafeHwnd())
        return;
    CRect rect;
    picture->GetClientRect(&rect);
    CDC* dc = picture->GetDC();
    if (!dc)
        return;
    DrawSymmetryPicture(*dc, rect, m_options->symmetryType);
    picture->ReleaseDC(dc);
}

void CProjOptSymmetryPage::OnPaint() {
    // The base class paints first, so that the picture ends up on top.
    COrvPropertyPage::OnPaint();
    DrawPicture();
}

BOOL CProjOptSymmetryPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
        for (int16_t t = kMirrorNone; t <= kMirrorXY; ++t)
            if (kTypeButtons[t] == id) {
                // Makes the control finish its own repaint now; a paint still pending would later
                // wipe out the picture drawn below.
                if (CWnd* picture = GetDlgItem(kPicture)) {
                    picture->Invalidate(TRUE);
                    picture->UpdateWindow();
                }
                m_options->symmetryType = t;
                DrawPicture();
                return TRUE;
            }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// XY is the fallback when none of the first three buttons is checked. A bad origin keeps the page
// open, but what was read before it stays stored: the type, and also the X origin if only Y fails.
BOOL CProjOptSymmetryPage::OnKillActive() {
    int16_t type = kMirrorXY;
    for (int16_t t = kMirrorNone; t < kMirrorXY; ++t)
        if (m_buttons.IsChecked(kTypeButtons[t])) {
            type = t;
            break;
        }
    m_options->symmetryType = type;
    if (!m_originX.Validate(TRUE))
        return FALSE;
    m_options->symmetryXOriginM = m_originX.GetFloat();
    if (!m_originY.Validate(TRUE))
        return FALSE;
    m_options->symmetryYOriginM = m_originY.GetFloat();
    return TRUE;
}
