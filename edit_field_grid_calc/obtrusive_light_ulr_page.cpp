//-----------------------------------------------------------------------------
// The upward light ratio page.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/obtrusive_light_ulr_page.h"

#include <cfloat>

#include "base/text_encoding.h"
#include "calc/switching_mode.h"

// Fills a locked two-column table, once, when the page opens: a row per switching mode with its
// name and upward light ratio. The rows are a snapshot of the list passed to the constructor,
// which the page keeps as a plain pointer, so the list must still exist when OnInitDialog runs.
IMPLEMENT_DYNAMIC(CObtrusiveLightULRPage, COrvPropertyPage)

namespace {

constexpr int kTextTitle = 2728;
constexpr int kTextGroup = 2729;
constexpr int kTextName = 2730;
constexpr int kTextRatio = 2731;

constexpr int kColName = 1;
constexpr int kColRatio = 2;
constexpr int kNameWidth = 45;
constexpr int kRatioWidth = 15;
constexpr int kNameLength = 24;

} // namespace

CObtrusiveLightULRPage::CObtrusiveLightULRPage(const CListSwiMod* modes)
    : COrvPropertyPage(kTemplateId, kTextTitle), m_modes(modes) {}

CObtrusiveLightULRPage::~CObtrusiveLightULRPage() {
    // The table member is destroyed after this body, so it is detached first and cannot notify a
    // page that is already being torn down.
    m_table.SetObserver(nullptr);
}

void CObtrusiveLightULRPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kTableId, m_table);
}

BOOL CObtrusiveLightULRPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    SetControlText(kGroupId, kTextGroup);
    // Starts with two columns and no data rows; the loop below adds them.
    m_table.Initialize(2, 0, 1, 1, 1, 1, this);
    m_table.SetColCellType(kColName, kSheetText);
    m_table.SetColLimits(kColName, 0, kNameLength);
    m_table.SetColWidth(kColName, kNameWidth);
    m_table.SetCellTextId(kColName, 0, kTextName);
    m_table.SetColCellType(kColRatio, kSheetFloat);
    m_table.SetColDecimals(kColRatio, 2);
    m_table.SetColFloatRange(kColRatio, 0.0f, FLT_MAX);
    m_table.SetColWidth(kColRatio, kRatioWidth);
    m_table.SetCellTextId(kColRatio, 0, kTextRatio);
    m_table.SetSheetLock(kSheetLocked);
    m_table.SetColLock(kColName, kSheetLocked);
    m_table.SetColLock(kColRatio, kSheetLocked);
    // A null list counts as empty and leaves just the headings.
    const int count = m_modes ? m_modes->GetCount() : 0;
    for (int16_t i = 0; i < count; ++i) {
        const CSwiMod& mode = *m_modes->GetAt(i);
        m_table.AddRow();
        // Row 0 holds the headings, so mode 0 goes to row 1. The name is cut to the 24 characters
        // the column accepts.
        m_table.SetCellText(kColName, i + 1,
                            std::string(FirstCharacters(mode.GetName(), kNameLength)));
        m_table.SetCellFloat(kColRatio, i + 1, mode.GetUpwardLightRatio());
    }
    m_table.SetObserver(this);
    if (m_table.GetRowCount() > 0) {
        m_table.SetActiveCell(1, 1);
        m_table.SetFocus();
    }
    // FALSE tells the dialog manager to leave the focus where it was set above.
    return FALSE;
}
