//-----------------------------------------------------------------------------
// The dispatch wrapper of the grid control: values converted between their
// kinds, properties and methods passed to the control of the window, and
// the keys the grid keeps from the dialog manager.
//-----------------------------------------------------------------------------
#include "platform/spread_sheet.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/backend/sheet.h"

using orv::backend::SheetOf;

IMPLEMENT_DYNAMIC(CSpreadSheet, CWnd)

namespace {

int32_t Saturate(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

bool CDispValue::AsBool() const {
    if (const auto* b = std::get_if<bool>(&m_value))
        return *b;
    if (const auto* l = std::get_if<int32_t>(&m_value))
        return *l != 0;
    if (const auto* d = std::get_if<double>(&m_value))
        return *d != 0.0;
    const CString& text = std::get<CString>(m_value);
    return text == "1" || text == "true" || text == "True";
}

int32_t CDispValue::AsLong() const {
    if (const auto* b = std::get_if<bool>(&m_value))
        return *b ? 1 : 0;
    if (const auto* l = std::get_if<int32_t>(&m_value))
        return *l;
    if (const auto* d = std::get_if<double>(&m_value))
        return Saturate(*d);
    const CString& text = std::get<CString>(m_value);
    int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first < last && *first == '+')
        ++first;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range)
        return (first < last && *first == '-') ? std::numeric_limits<int32_t>::min()
                                               : std::numeric_limits<int32_t>::max();
    if (error != std::errc() || stop != last)
        return 0;
    return Saturate(static_cast<double>(value));
}

double CDispValue::AsDouble() const {
    if (const auto* b = std::get_if<bool>(&m_value))
        return *b ? 1.0 : 0.0;
    if (const auto* l = std::get_if<int32_t>(&m_value))
        return *l;
    if (const auto* d = std::get_if<double>(&m_value))
        return *d;
    double value = 0;
    return orv::backend::ParseSheetNumber(std::get<CString>(m_value), &value) ? value : 0.0;
}

CString CDispValue::AsString() const {
    if (const auto* b = std::get_if<bool>(&m_value))
        return *b ? "1" : "0";
    if (const auto* l = std::get_if<int32_t>(&m_value))
        return std::to_string(*l);
    if (const auto* d = std::get_if<double>(&m_value)) {
        // The shortest text that reads back as the same number.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return CString(buffer, result.ptr);
    }
    return std::get<CString>(m_value);
}

BOOL CSpreadSheet::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CreateEx(WS_EX_CLIENTEDGE, kSpreadSheetClass, "", style | WS_CHILD, rect, parent, id);
}

CDispValue CSpreadSheet::GetProperty(DISPID id) const {
    const orv::backend::SheetControl* control = SheetOf(m_hWnd);
    return control ? control->Get(id) : CDispValue();
}

void CSpreadSheet::SetProperty(DISPID id, const CDispValue& value) {
    if (orv::backend::SheetControl* control = SheetOf(m_hWnd))
        control->Set(id, value);
}

CDispValue CSpreadSheet::GetProperty(DISPID id, int32_t index) const {
    const orv::backend::SheetControl* control = SheetOf(m_hWnd);
    return control ? control->GetIndexed(id, index) : CDispValue();
}

void CSpreadSheet::SetProperty(DISPID id, int32_t index, const CDispValue& value) {
    if (orv::backend::SheetControl* control = SheetOf(m_hWnd))
        control->SetIndexed(id, index, value);
}

CDispValue CSpreadSheet::InvokeMethod(DISPID id, std::initializer_list<CDispValue> args) {
    orv::backend::SheetControl* control = SheetOf(m_hWnd);
    if (!control)
        return CDispValue();
    const std::vector<CDispValue> list(args);
    return control->Invoke(id, list);
}

void CSpreadSheet::OnSheetEvent(CSheetEvent&) {}

void orv::backend::RaiseSheetEvent(OrvWindow* w, CSheetEvent& event) {
    if (auto* sheet = dynamic_cast<CSpreadSheet*>(CWnd::FromHandlePermanent(w)))
        sheet->OnSheetEvent(event);
}

BOOL CSpreadSheet::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd != m_hWnd || msg->message != WM_KEYDOWN)
        return CWnd::PreTranslateMessage(msg);
    switch (msg->wParam) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        SendMessage(msg->message, msg->wParam, msg->lParam);
        return TRUE;
    default:
        return CWnd::PreTranslateMessage(msg);
    }
}
