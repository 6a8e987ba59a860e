//-----------------------------------------------------------------------------
// The About box. Its layout is computed in dialog units from the link texts,
// the template is made from it in memory, and every text is painted in
// bands scaled to the height above the links.
//-----------------------------------------------------------------------------
#include "app/about_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/credits_dlg.h"
#include "app/edition.h"
#include "app/product_support.h"
#include "app/shipped_database.h"
#include "base/text_encoding.h"
#include "controls/control_text.h"
#include "platform/command_ids.h"
#include "platform/resources.h"
#include "platform/shell_open.h"

namespace {

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextWebLabel = 172;
constexpr int kTextWebAddress = 173;
constexpr int kTextMailLabel = 174;
constexpr int kTextMailAddress = 175;
constexpr int kTextAbout = 642;
constexpr int kTextVersion = 643;
constexpr int kTextCopyright = 688;
constexpr int kTextDatabase = 644;

// The application icon drawn beside the product name.
constexpr UINT kAppIcon = 1012;
constexpr UINT kHandCursor = 1917;

// Layout in dialog units: an address longer than this widens the box, by
// the width of its first kMaxShownChars characters.
constexpr std::size_t kAddressFitsChars = 30;
constexpr std::size_t kMaxShownChars = 80;
// Half the width of the OK button, which is therefore 50 units wide and centred on the middle of
// the box.
constexpr int kOkHalfWidth = 25;
constexpr int kOkTop = 140;
constexpr int kOkHeight = 14;
constexpr int kLinkHeight = 12;
// A link row is 12 units high, so a step of 20 leaves 8 units free below it.
constexpr int kLinkStep = 20;

// One painted text: its band as fractions of the scale height, the
// character height in pixels and the colour; a text in a light colour has a
// dark outline, without which it cannot be read on the light button face.
struct Band {
    double top;
    double bottom;
    int pixels;
    COLORREF colour;
    bool outlined = false;
};

// The outline of the light edition title: one pixel of dark olive around
// every stroke.
constexpr COLORREF kOutlineColour = RGB(64, 56, 0);

constexpr const char* kFaceName = "Arial";

// The address text is kept without its scheme, so the prefix is added for the test. It must stay
// the same prefix that the command in the constructor opens, or a link could show that was tested
// as a different URL.
bool WebLinkShown(const CString& label, const CString& address) {
    return !label.empty() && !address.empty() && IsWebOrMailUrl("http://" + address);
}

// The placeholder is not empty, so it needs a comparison of its own to keep the link hidden.
bool MailLinkShown(const CString& label, const CString& address) {
    return !label.empty() && !address.empty() && address != kMailPlaceholder &&
           IsWebOrMailUrl("mailto:" + address);
}

// Returns at least the width passed in, so calls can be chained and the longest address decides.
// The formula joins on without a jump: 30 characters would give 8 * 30 - 11 = 229, the default
// width, 31 give 237, and 80 or more give 629.
int WidthFor(const CString& address, int width) {
    const std::size_t length = CountCharacters(address);
    if (length <= kAddressFitsChars)
        return width;
    return std::max(width, 8 * static_cast<int>(std::min(length, kMaxShownChars)) - 11);
}

// Draws text on one line, with the format, in a bold Arial of that
// character height.
void DrawTextInFont(CDC& dc, const CString& text, CRect rect, UINT format, int pixels,
                    COLORREF colour, bool underline = false) {
    LOGFONT request;
    // A negative height asks for the height of the characters; a positive one would mean the cell
    // height, which includes the internal leading.
    request.lfHeight = -pixels;
    request.lfWeight = FW_BOLD;
    request.lfUnderline = underline ? 1 : 0;
    std::strncpy(request.lfFaceName, kFaceName, sizeof(request.lfFaceName) - 1);
    CFont font;
    font.CreateFontIndirect(&request);
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(colour);
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a name
    // or address from turning into an underline.
    dc.DrawText(text, &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The old font goes back before the local font is destroyed, since a font must not be deleted
    // while a device context has it selected.
    dc.SelectObject(old);
}

// Works on its own copy of the rectangle. The dialog window must exist, because the size of a
// dialog unit comes from its font.
CRect ToPixels(const CDialog& dialog, CRect rect) {
    dialog.MapDialogRect(&rect);
    return rect;
}

} // namespace

// Settles the width first, as the horizontal positions derive from it, and then stacks the link
// rows from the top down. With the default width of 229 the middle is 114 and OK spans 89 to 139.
AboutLayout LayOutAboutBox(const CString& webLabel, const CString& webAddress,
                           const CString& mailLabel, const CString& mailAddress) {
    AboutLayout layout;
    layout.webShown = WebLinkShown(webLabel, webAddress);
    layout.mailShown = MailLinkShown(mailLabel, mailAddress);
    if (layout.webShown)
        layout.width = WidthFor(webAddress, layout.width);
    if (layout.mailShown)
        layout.width = WidthFor(mailAddress, layout.width);
    const int w = layout.width;
    layout.ok = CRect(w / 2 - kOkHalfWidth, kOkTop, w / 2 + kOkHalfWidth, kOkTop + kOkHeight);
    // The top of OK serves as the running position: a row takes the place of the button and pushes
    // it down, and the box grows by the same step. With both links the web row is at 140, the mail
    // row at 160 and OK at 180, in a box 201 high.
    const auto place = [&](CRect* label, CRect* link) {
        *label = CRect(2, layout.ok.top, w / 2 - kOkHalfWidth, layout.ok.top + kLinkHeight);
        *link = CRect(w / 2 - 23, layout.ok.top, w - 2, layout.ok.top + kLinkHeight);
        layout.ok.OffsetRect(0, kLinkStep);
        layout.height += kLinkStep;
    };
    if (layout.webShown)
        place(&layout.webLabel, &layout.webLink);
    if (layout.mailShown)
        place(&layout.mailLabel, &layout.mailLink);
    return layout;
}

// Computes the layout before the template, which takes its size and the button's place from it.
// The services are held as pointers, so the edition, settings and data folder must outlive the
// box. Only OK is in the template; the link statics are created in OnInitDialog.
CAboutDlg::CAboutDlg(const AboutServices& services, CWnd* parent) : m_services(services) {
    m_layout = LayOutAboutBox(GetControlText(kTextWebLabel), GetControlText(kTextWebAddress),
                              GetControlText(kTextMailLabel), GetControlText(kTextMailAddress));
    DialogTemplate t;
    t.style = WS_VISIBLE | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = m_layout.width;
    t.cy = m_layout.height;
    DialogItemTemplate ok;
    ok.id = IDOK;
    ok.className = "Button";
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.x = m_layout.ok.left;
    ok.y = m_layout.ok.top;
    ok.cx = m_layout.ok.Width();
    ok.cy = m_layout.ok.Height();
    t.items.push_back(ok);
    InitModalIndirect(t, parent);

    // The address is read again at the click and opened in full, even where the painted text is
    // cut at 80 characters.
    MapCommand(kWebLinkId, [this] { OpenLink("http://" + GetControlText(kTextWebAddress)); });
    MapCommand(kMailLinkId, [this] { OpenLink("mailto:" + GetControlText(kTextMailAddress)); });
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    CString caption = GetControlText(kTextAbout);
    // Without an edition the caption is the plain About text.
    if (const CEdition* edition = m_services.edition)
        caption += " " + CEdition::ProductName() + " " + edition->Title();
    SetWindowText(caption);
    // The conversion has to wait until here, as the constructor has no window yet. OnPaint and
    // BandScaleY use these pixel rectangles.
    m_webLabelPx = ToPixels(*this, m_layout.webLabel);
    m_webLinkPx = ToPixels(*this, m_layout.webLink);
    m_mailLabelPx = ToPixels(*this, m_layout.mailLabel);
    m_mailLinkPx = ToPixels(*this, m_layout.mailLink);
    m_okPx = ToPixels(*this, m_layout.ok);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetControlText(kTextOk));
    m_hand = LoadCursorResource(kHandCursor);
    // The texts are read once, not at each paint. If one of the three services is missing they
    // stay empty, and their bands show nothing.
    if (m_services.edition && m_services.settings && m_services.dataFolder) {
        m_supplier = ReadSupplierText(*m_services.dataFolder);
        m_database = ConfiguredDatabasePath(*m_services.settings, *m_services.dataFolder);
        if (!m_database.empty())
            m_databaseLabel = GetControlText(kTextDatabase);
    }
    // The statics only take the mouse; the box paints their texts.
    const DWORD linkStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_OWNERDRAW;
    // SS_NOTIFY makes a static report clicks to its parent, under the id that the constructor
    // mapped to a command. A link that is not shown gets no window.
    if (m_layout.webShown)
        m_webLink.Create(GetControlText(kTextWebAddress).c_str(), linkStyle, m_webLinkPx, this,
                         kWebLinkId);
    if (m_layout.mailShown)
        m_mailLink.Create(GetControlText(kTextMailAddress).c_str(), linkStyle, m_mailLinkPx, this,
                          kMailLinkId);
    return TRUE;
}

// Whichever case applies, the result is the pixel position of 140 dialog units, because the first
// row, or OK without links, starts there. The bands therefore keep their places whether links show
// or not.
int CAboutDlg::BandScaleY() const {
    if (m_layout.webShown)
        return m_webLabelPx.top;
    if (m_layout.mailShown)
        return m_mailLabelPx.top;
    return m_okPx.top;
}

void CAboutDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    // Without the transparent mode each text would fill its background and wipe out the outline
    // copies drawn just before it.
    dc.SetBkMode(TRANSPARENT);

    const CEdition* app = m_services.edition;
    const CString product = app ? CEdition::ProductName() : CString();
    const CString edition = app ? app->Title() : CString();
    const CString version = GetControlText(kTextVersion) + " " + (app ? app->Version() : "");
    const CString years = GetControlText(kTextCopyright) + " " + (app ? app->YearsText() : "");
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    // The entries hold references, so the strings above must stay named locals that live until the
    // loop ends. Character heights are fixed pixels, while the bands scale: with a height of 280
    // pixels the product band runs from 70 to 118. An empty text leaves its band blank and the
    // others do not move up.
    const struct {
        Band band;
        const CString& text;
    } bands[] = {
        {{0.05, 0.22, 30, RGB(0, 0, 255)}, m_supplier},
        {{0.25, 0.42, 30, RGB(0, 0, 0)}, product},
        {{0.42, 0.60, 20, RGB(255, 255, 0), true}, edition},
        {{0.55, 0.63, 12, windowText}, version},
        {{0.66, 0.73, 10, windowText}, m_databaseLabel},
        {{0.73, 0.80, 10, windowText}, m_database},
        {{0.87, 0.95, 12, windowText}, years},
    };
    const double y = BandScaleY();
    for (const auto& [band, text] : bands) {
        const CRect rect(0, static_cast<int>(std::lround(band.top * y)), client.right,
                         static_cast<int>(std::lround(band.bottom * y)));
        // Draws eight copies, one pixel off in each direction, before the text itself. The
        // coloured text must come last to lie on top of them.
        if (band.outlined)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    CRect shifted = rect;
                    shifted.OffsetRect(dx, dy);
                    if (dx != 0 || dy != 0)
                        DrawTextInFont(dc, text, shifted, DT_CENTER, band.pixels, kOutlineColour);
                }
        DrawTextInFont(dc, text, rect, DT_CENTER, band.pixels, band.colour);
    }

    // Paints one row, the label right-aligned against the left-aligned address. The address is cut
    // at the same 80 characters that limit the width in WidthFor.
    const auto link = [&](const CRect& label, const CRect& address, int labelText,
                          int addressText) {
        DrawTextInFont(dc, GetControlText(labelText), label, DT_RIGHT, 12, windowText);
        DrawTextInFont(dc,
                       std::string(FirstCharacters(GetControlText(addressText), kMaxShownChars)),
                       address, DT_LEFT, 12, RGB(0, 0, 255), true);
    };
    if (m_layout.webShown)
        link(m_webLabelPx, m_webLinkPx, kTextWebLabel, kTextWebAddress);
    if (m_layout.mailShown)
        link(m_mailLabelPx, m_mailLinkPx, kTextMailLabel, kTextMailAddress);

    // The icon's top edge uses the same 0.25 as the product band, so the two must be changed
    // together.
    if (HICON icon = LoadIconResource(kAppIcon))
        dc.DrawIcon(static_cast<int>(std::lround(0.1 * client.Width())),
                    static_cast<int>(std::lround(0.25 * y)), icon);
}

void CAboutDlg::OnRButtonDblClk(UINT flags, CPoint point) {
    // Either key is enough, and the message then does not reach the base class.
    if (flags & (MK_SHIFT | MK_CONTROL)) {
        CCreditsDlg credits(m_services.edition, this);
        credits.DoModal();
        return;
    }
    CDialog::OnRButtonDblClk(flags, point);
}

BOOL CAboutDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    const HWND over = wnd ? wnd->m_hWnd : nullptr;
    // The check of the window under the mouse matters: a static that was never created has no
    // handle either, and two null handles would compare equal. Returning TRUE keeps the default
    // handling from replacing the hand.
    if (m_hand && over && (over == m_webLink.m_hWnd || over == m_mailLink.m_hWnd)) {
        SetCursor(m_hand);
        return TRUE;
    }
    return CDialog::OnSetCursor(wnd, hitTest, message);
}

void CAboutDlg::OpenLink(const CString& url) {
    // What the desktop answers is not the box's business.
    BeginWaitCursor();
    OpenWebOrMailUrl(url);
    EndWaitCursor();
}
