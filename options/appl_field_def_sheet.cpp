//-----------------------------------------------------------------------------
// CApplFieldDefSheet.
//-----------------------------------------------------------------------------
#include "options/appl_field_def_sheet.h"

#include "options/appl_field_def_page.h"

// Lets the user edit copies of the field defaults on tabbed pages and writes them back together on
// OK. The constructor fills the copies first, then makes pages that point into them. Copies and
// pages are both indexed by type, while the table of rows alone sets the tab order.
IMPLEMENT_DYNAMIC(CApplFieldDefSheet, COrvPropertySheet)

namespace {

// The pages in the order they are added: type, tab title, help context.
struct PageRow {
    int16_t type;
    int tabText;
    UINT helpContext;
};
// Every type needs exactly one row. A missing row would be zero-filled and so repeat type 0,
// replacing a page already added to the sheet.
constexpr PageRow kPages[kFieldTypeCount] = {
    {0, 1137, 26408},  {1, 1138, 26407},  {2, 1139, 26417},  {3, 1140, 26404},  {4, 1141, 26418},
    {5, 1142, 26410},  {13, 1999, 26412}, {14, 2000, 26411}, {15, 2001, 26406}, {9, 2002, 26409},
    {10, 2003, 26413}, {12, 2004, 26403}, {11, 2005, 26415}, {8, 1998, 26416},  {16, 2219, 26424},
    {17, 2220, 26425}, {18, 2221, 26426}, {6, 1539, 26414},  {7, 1540, 26405},
};

std::unique_ptr<CApplFieldDefPage> MakePage(CApplFieldDefault* record, const PageRow& row) {
    switch (static_cast<FieldType>(row.type)) {
    case FieldType::Softball:
        return std::make_unique<CApplFieldDefSoftballPage>(record, row.tabText);
    case FieldType::Baseball:
        return std::make_unique<CApplFieldDefBaseballPage>(record, row.tabText);
    case FieldType::AthleticTrack:
        return std::make_unique<CApplFieldDefAthleticPage>(record, row.tabText);
    default:
        return std::make_unique<CApplFieldDefPage>(record, row.tabText);
    }
}

} // namespace

CApplFieldDefSheet::CApplFieldDefSheet(int captionNumber, CDefSettings* defaults,
                                       const ApplFieldTypesOffered& offered)
    : COrvPropertySheet(0), m_defaults(defaults), m_captionNumber(captionNumber) {
    for (int16_t type = 0; type < kFieldTypeCount; ++type) {
        if (const CApplFieldDefault* entry = defaults->GetFieldDefault(type))
            m_working[static_cast<std::size_t>(type)] = *entry;
    }
    for (const PageRow& row : kPages) {
        const auto index = static_cast<std::size_t>(row.type);
        // Skipped types keep a null page, but their copies still go back on OK.
        if (!offered[index] || !m_working[index].GetField() || !m_working[index].GetRule())
            continue;
        // The page keeps this address; it stays valid because m_working is an array inside the
        // sheet.
        m_pages[index] = MakePage(&m_working[index], row);
        m_pages[index]->m_nIDHelp = row.helpContext;
        AddPage(m_pages[index].get());
    }
}

CApplFieldDefSheet::~CApplFieldDefSheet() {
    // The pages go with their windows before the records they edit.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CApplFieldDefSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionNumber);
    return result;
}

CApplFieldDefPage* CApplFieldDefSheet::GetTypePage(int16_t type) const {
    return type >= 0 && type < kFieldTypeCount ? m_pages[static_cast<std::size_t>(type)].get()
                                               : nullptr;
}

// Unlike GetTypePage, checks no range: type must be from 0 to kFieldTypeCount - 1.
CApplFieldDefault& CApplFieldDefSheet::GetWorkingRecord(int16_t type) {
    return m_working[static_cast<std::size_t>(type)];
}

BOOL CApplFieldDefSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Caught before the base class, so that OnOK decides whether the sheet closes.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return COrvPropertySheet::OnCommand(wParam, lParam);
}

void CApplFieldDefSheet::OnOK() {
    // Only the active page can hold unsaved input, as the others stored theirs when left. If it
    // refuses, the sheet stays open and the defaults stay untouched.
    CPropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    for (int16_t type = 0; type < kFieldTypeCount; ++type) {
        CApplFieldDefault* entry = m_defaults->GetFieldDefault(type);
        if (entry)
            *entry = m_working[static_cast<std::size_t>(type)];
    }
    EndDialog(IDOK);
}
