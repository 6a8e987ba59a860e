//-----------------------------------------------------------------------------
// The colour choice of the dialogs: COrvColorButton, an owner-drawn push
// button that shows a colour and a drop-down arrow, and the palette popup
// it opens below itself (COrvColorButtonPopup) with 40 colours and, when
// their texts are set, a default box and a box that opens the colour
// dialog. The popup reports to its button and the button to its parent
// with the messages below; the parent is disabled while the popup is open.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/button.h"

// The colour that stands for the default: the button face as a
// background, black as a text colour.
inline constexpr COLORREF kDefaultColour = 0xFF000000;

// Messages of the popup to its button and of the button to its parent:
// wParam the colour, lParam (from the button) its control id.
inline constexpr UINT kColourHotChanged = 2025;
inline constexpr UINT kColourPopupOpened = 2026;
inline constexpr UINT kColourPopupClosed = 2027;
inline constexpr UINT kColourChosen = 2028;
inline constexpr UINT kColourCancelled = 2029;

class COrvColorButtonPopup;

class COrvColorButton : public CButton {
    DECLARE_DYNCREATE(COrvColorButton)
public:
    COrvColorButton();
    // Closes an open popup first, which cancels its selection.
    ~COrvColorButton() override;

    // Each redraws the button when its window exists.
    void SetColour(COLORREF colour);
    void SetTextColour(COLORREF colour);
    // The text colour in selection mode 1, else the background colour.
    COLORREF GetColour() const;

    // What the popup offers; the program leaves these at their
    // construction values (empty texts: only the colour boxes).
    void SetDefaultText(const CString& text) { m_defaultText = text; }
    void SetCustomText(const CString& text) { m_customText = text; }
    // With track selection, each colour pointed at in the popup becomes
    // the button's colour at once.
    void SetTrackSelection(bool track) { m_trackSelection = track; }
    // 1 chooses the text colour, other values the background colour.
    void SetSelectionMode(int mode) { m_selectionMode = mode; }
    // The 16 custom colours of the colour dialog; null for none.
    void SetCustomColours(COLORREF* colours) { m_customColours = colours; }

    bool IsPopupOpen() const { return m_popupOpen; }
    // The open popup; null when none is open.
    COrvColorButtonPopup* GetPopup() const { return m_popup; }
    // The arrow's square at the right, in client coordinates.
    CRect GetArrowRect() const { return m_arrowRect; }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Owner-drawn, and sized to hold the arrow.
    void PreSubclassWindow() override;
    // A click opens the popup.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SizeButton();
    void OpenPopup();
    // The popup's result: the colour taken, the parent told and enabled again.
    void PopupEnded(UINT message, COLORREF colour);
    void EnableParent(BOOL enable);
    void Redraw();

    bool m_popupOpen = false;
    bool m_trackSelection = false;
    COLORREF m_background;
    COLORREF m_text;
    int m_selectionMode = 2;
    CRect m_arrowRect;
    CString m_defaultText;
    CString m_customText;
    COLORREF* m_customColours = nullptr;
    COrvColorButtonPopup* m_popup = nullptr;
};

// The palette popup: a borderless window with the mouse capture. It deletes
// itself when its window is destroyed.
class COrvColorButtonPopup : public CWnd {
public:
    // Box indices besides the colours 0 to 39.
    static constexpr int kDefaultBox = -3;
    static constexpr int kCustomBox = -2;
    static constexpr int kNoBox = -1;
    static constexpr int kColourCount = 40;
    static constexpr int kColumns = 10;

    // Creates and shows the popup with its top-left corner at the point
    // (screen coordinates), kept on the screen, and captures the mouse.
    COrvColorButtonPopup(CPoint topLeft, COLORREF initial, COrvColorButton* owner,
                         const CString& defaultText, const CString& customText,
                         COLORREF* customColours);

    // The colour of a palette box.
    static COLORREF PaletteColour(int index);

    int GetHotIndex() const { return m_hot; }
    int GetChosenIndex() const { return m_chosen; }
    COLORREF GetCurrentColour() const { return m_current; }
    // A box's rectangle in client coordinates; empty for a box it lacks.
    CRect GetBoxRect(int index) const;

protected:
    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    // A popup that goes without a result cancels the selection, so the
    // button's parent is enabled again.
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    void Layout(CPoint topLeft);
    int BoxAt(CPoint point) const;
    int NextBox(UINT key) const;
    void SetHot(int index);
    void EndSelection(UINT message);
    void DrawColourBox(CDC* dc, int index);
    void DrawTextBox(CDC* dc, int index, const CString& text);
    void DrawBoxEdge(CDC* dc, int index, CRect rect);

    int m_rows = (kColourCount + kColumns - 1) / kColumns;
    int m_boxSize = 18;
    int m_margin = 2;
    int m_hot = kNoBox;
    int m_chosen = kNoBox;
    CString m_defaultText;
    CString m_customText;
    // In client coordinates; the window rectangle in screen coordinates.
    CRect m_defaultRect;
    CRect m_customRect;
    CRect m_windowRect;
    int m_colourTop = 0;
    COLORREF m_current;
    COLORREF m_initial;
    COrvColorButton* m_owner;
    COLORREF* m_customColours;
    bool m_resultSent = false;
};
