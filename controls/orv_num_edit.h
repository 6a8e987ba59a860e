//-----------------------------------------------------------------------------
// The numeric edit: bounds and step are decimal texts, and the text is
// checked, compared, rounded and stepped digit by digit, so 0.95 or a step
// of 0.1 behave exactly as written. Validate checks blank (where allowed),
// number (251), range (252-259), decimals (250); digits only limit length.
// A value field with an Add button beside its list takes Return as Add.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/edit.h"

class COrvNumEdit : public CEdit {
    DECLARE_DYNAMIC(COrvNumEdit)
public:
    // An empty bound means none on that side. The text limit becomes
    // (digits + decimals) × 2 + 2.
    void SetRange(const CString& minimum, const CString& maximum, BOOL minimumInclusive,
                  BOOL maximumInclusive, int digits, int decimals, BOOL emptyAllowed);
    // The same with bounds given as numbers, written with the edit's
    // decimals: the constants that the reader of a stored value holds it to.
    void SetValueRange(double minimum, double maximum, BOOL minimumInclusive, BOOL maximumInclusive,
                       int digits, int decimals, BOOL emptyAllowed);
    // A factor of minimum to maximum (both above 0, both taken), as itself or,
    // shown as its reciprocal, from 1 / maximum to 1 / minimum; never empty.
    void SetFactorRange(double minimum, double maximum, bool reciprocal, int digits, int decimals);
    // Kept only when it is a decimal text greater than 0.
    void SetStep(const CString& step);

    // A decimal number; else, with report, message 251 and the focus here.
    BOOL CheckNumber(BOOL report);
    BOOL IsBlank();
    BOOL Validate(BOOL report);
    BOOL InRange(const CString& text) const;

    // Written with the edit's number of decimals.
    void SetFloat(float value);
    void SetDouble(double value);
    void SetInt(int value);
    void SetLong(long value);
    void SetShort(short value);
    // Read as the C conversions do (0 for an empty text); integers out of
    // range are held at the nearest limit.
    float GetFloat();
    double GetDouble();
    int GetInt();
    long GetLong();
    short GetShort();
    // The window text with the local decimal point, and back.
    void SetNumberText(CString text);
    CString GetNumberText();

    // Position of the first "+", else of the first "-"; -1 for none.
    virtual int FindSign();
    virtual int FindDecimalPoint();
    // 0 accepts digits, the decimal point, "-" when the minimum is below 0
    // and "+" when the maximum is above 0; 2 refuses.
    virtual int CheckChar(UINT ch);
    // A stricter placement check (not used while typing).
    virtual int CheckCharAtCaret(UINT ch);
    // 0 lets the edit insert the character, 1 inserted it here, 2 refuses.
    virtual int InsertChar(UINT ch);
    // Steps count times by the step (down for a negative count), staying
    // in the range, and writes the value back.
    void Step(int count);

    // Return in the field, while it holds text and takes typing, presses the
    // parent's button of that id (the Add beside a list of values) instead
    // of the dialog's default button; the button's handler checks the value.
    // The field's text is selected after, so the next value typed replaces
    // it. Return in an empty field stays the dialog's. 0 turns it off.
    void SetReturnCommand(int buttonId) { m_returnCommand = buttonId; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    void ShowRangeMessage();

    int m_textLimit = 1;
    BOOL m_emptyAllowed = FALSE;
    BOOL m_rangeSet = FALSE;
    CString m_minimum;
    BOOL m_minimumInclusive = FALSE;
    BOOL m_hasMinimum = FALSE;
    CString m_maximum;
    BOOL m_maximumInclusive = FALSE;
    BOOL m_hasMaximum = FALSE;
    int m_digits = 0;
    int m_decimals = 0;
    CString m_step;
    int m_returnCommand = 0;
};
