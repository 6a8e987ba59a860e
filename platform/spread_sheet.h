//-----------------------------------------------------------------------------
// The grid control and its dispatch wrapper CSpreadSheet. The control keeps
// the cells, row and column settings and the selection; the wrapper reads
// and writes its properties and calls its methods by dispatch id, and
// receives its events by id, synchronously inside the calls and the input
// that cause them. Properties act on the current cell, or on the current
// block while block mode is on; -1 as a column or row means all of them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/backend/sheet_dispatch.h"
#include "platform/wnd.h"

class CSpreadSheet : public CWnd {
    DECLARE_DYNAMIC(CSpreadSheet)
public:
    CSpreadSheet() = default;

    // Creates the control as a child window at rect (parent's client pixels).
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    CDispValue GetProperty(DISPID id) const;
    void SetProperty(DISPID id, const CDispValue& value);
    // Indexed properties (column widths, row heights).
    CDispValue GetProperty(DISPID id, int32_t index) const;
    void SetProperty(DISPID id, int32_t index, const CDispValue& value);
    CDispValue InvokeMethod(DISPID id, std::initializer_list<CDispValue> args);

    int32_t GetLong(DISPID id) const { return GetProperty(id).AsLong(); }
    bool GetBool(DISPID id) const { return GetProperty(id).AsBool(); }
    double GetDouble(DISPID id) const { return GetProperty(id).AsDouble(); }
    CString GetString(DISPID id) const { return GetProperty(id).AsString(); }
    void SetLong(DISPID id, int32_t value) { SetProperty(id, CDispValue(value)); }
    void SetBool(DISPID id, bool value) { SetProperty(id, CDispValue(value)); }
    void SetDouble(DISPID id, double value) { SetProperty(id, CDispValue(value)); }
    void SetString(DISPID id, const CString& value) { SetProperty(id, CDispValue(value)); }

    // An event of the control (all are reflected to the wrapper itself).
    virtual void OnSheetEvent(CSheetEvent& event);

    // Return, Escape and the arrow keys belong to the grid, not to the
    // dialog manager.
    BOOL PreTranslateMessage(MSG* msg) override;
};
