//-----------------------------------------------------------------------------
// The About box: built from a template made in memory, it paints the
// supplier, product, edition, version, the luminaire database in use and
// the years itself, and shows the support web and mail addresses as links.
// A right double click with Shift or Ctrl opens the credits.
//-----------------------------------------------------------------------------
#pragma once

#include "app/app_services.h"

#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/static_ctrl.h"

// Where the About box puts its links and its OK button, in dialog units.
struct AboutLayout {
    int width = 229;
    int height = 161;
    bool webShown = false;
    bool mailShown = false;
    CRect webLabel;
    CRect webLink;
    CRect mailLabel;
    CRect mailLink;
    CRect ok;
};

// The mail text the program ships with until a supplier fills it in; it
// shows no link.
inline constexpr const char* kMailPlaceholder = "Fill in your support e-mail address here.";

// The layout for the link labels and addresses (dialog texts 172 to 175).
// A link shows when its label and address are set and the address makes a
// web ("http://" + address) or mail ("mailto:" + address) URL.
AboutLayout LayOutAboutBox(const CString& webLabel, const CString& webAddress,
                           const CString& mailLabel, const CString& mailAddress);

class CAboutDlg : public CDialog {
public:
    // Control ids of the link statics.
    static constexpr UINT kWebLinkId = 1040;
    static constexpr UINT kMailLinkId = 1041;

    // The box without an application shows no edition, supplier or database.
    explicit CAboutDlg(const AboutServices& services = AboutServices(), CWnd* parent = nullptr);

    const AboutLayout& Layout() const { return m_layout; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    void OpenLink(const CString& url);
    // The top of the painted bands' scale: the first link's label, else OK.
    int BandScaleY() const;

    AboutServices m_services;
    AboutLayout m_layout;
    CStatic m_webLink;
    CStatic m_mailLink;
    // The layout's rectangles in pixels.
    CRect m_webLabelPx;
    CRect m_webLinkPx;
    CRect m_mailLabelPx;
    CRect m_mailLinkPx;
    CRect m_okPx;
    HCURSOR m_hand = nullptr;
    // From the product-support file, read as the box opens.
    CString m_supplier;
    // The luminaire database in use as the box opens, and its label; both
    // empty without one.
    CString m_databaseLabel;
    CString m_database;
};
