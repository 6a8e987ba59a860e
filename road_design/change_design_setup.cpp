/*
 * Lets the user edit a list of design values in a list box and hands the result back on OK. The
 * caller's values, the value edit and the begin/end/step generator all feed InsertValue, so one
 * set of rules for order, duplicates and capacity governs them. The list box is the only working
 * store: OnInitDialog fills it from the caller's list and OnOK empties that list and refills it
 * from the box. Tilts change unit at these two ends, so everything between works in degrees.
 */
#include "road_design/change_design_setup.h"

#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "controls/message.h"

IMPLEMENT_DYNAMIC(CChangeDesignSetup, COrvDialog)

namespace {

// A stored tilt is multiplied by the first to show it, a shown tilt by the second to store it.
constexpr double kDegreesPerRadian = kDegPerRad;
constexpr double kRadiansPerDegree = kRadPerDeg;
// Values this close are the same design value.
constexpr double kDuplicateDistance = 0.001;
constexpr int kMessageListFull = 179;
constexpr UINT kHelpFromProfilePage = 27606;

// Captions by kind: heights, spacings, overhangs, tilts.
constexpr int kCaptions[] = {1615, 1614, 1616, 1617};
// Static texts: control id and dialog text.
constexpr int kTexts[][2] = {{13021, 1618}, {13023, 1619}, {13005, 1620}, {13020, 1621},
                             {13010, 1622}, {13015, 1623}, {13022, 1624}, {13008, 1625},
                             {13007, 1626}, {IDOK, 1},     {IDCANCEL, 2}};
// The unit texts are runs of four consecutive ids, 1628 to 1631 for lengths and 1632 to 1635 for
// tilts, given to these controls in order.
constexpr int kUnitLabels[] = {13016, 13017, 13018, 13019};
constexpr int kMetreUnits = 1628;
constexpr int kDegreeUnits = 1632;

// The ranges of the edits by kind; a bound is exclusive where marked.
struct DesignRange {
    const char* minimum;
    bool minimumInclusive;
    const char* maximum;
    const char* stepMinimum;
    bool stepMinimumInclusive;
    const char* stepMaximum;
    int digits;
    int decimals;
    const char* spinStep;
};
// Indexed by kind, so the rows keep the order of the kDesign constants. Only the overhang row
// admits a step of 0, a case OnGenerate handles separately. The step maxima of the last two rows
// equal the full span, for example 1000 from -500 to 500.
constexpr DesignRange kRanges[] = {
    {"0", false, "500", "0", false, "500", 5, 2, "0.5"},
    {"0", false, "500", "0", false, "500", 5, 2, "1.0"},
    {"-500", true, "500", "0", true, "1000", 5, 2, "0.05"},
    {"-180.0", true, "180.0", "0.0", false, "360.0", 4, 1, "0.5"},
};

} // namespace

// An unknown kind falls back to heights, which keeps the lookups in kCaptions and kRanges within
// bounds. The target is held as a pointer and must live until OnOK has run; with null the dialog
// opens empty and OK stores nothing.
CChangeDesignSetup::CChangeDesignSetup(int maxValues, int kind, CListFloat* target,
                                       bool fromProfilePage)
    : COrvDialog(kTemplateId, nullptr), m_maxValues(maxValues),
      m_kind(kind < kDesignHeights || kind > kDesignTilts ? kDesignHeights : kind),
      m_target(target) {
    SetHelpID(fromProfilePage ? kHelpFromProfilePage : kTemplateId);
    MapCommand(kAddButton, [this] { OnAdd(); });
    MapCommand(kGenerateButton, [this] { OnGenerate(); });
    MapCommand(kDeleteButton, [this] { OnDelete(); });
    for (int id : {kValueEdit, kBeginEdit, kEndEdit, kStepEdit})
        MapNotify(id, EN_CHANGE, [this] { UpdateButtons(); });
    MapNotify(kValueList, LBN_SELCHANGE, [this] { UpdateButtons(); });
}

// Destroying a remaining window here, while the members still exist, keeps its closing messages
// from reaching a partly destroyed object.
CChangeDesignSetup::~CChangeDesignSetup() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CChangeDesignSetup::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kValueEdit, m_value);
    DDX_Control(dx, kBeginEdit, m_begin);
    DDX_Control(dx, kEndEdit, m_end);
    DDX_Control(dx, kStepEdit, m_step);
    DDX_Control(dx, kSpin, m_spin);
    DDX_Control(dx, kValueList, m_list);
}

BOOL CChangeDesignSetup::OnInitDialog() {
    COrvDialog::OnInitDialog();
    SetCaption(kCaptions[m_kind]);
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    const int firstUnit = IsTilt() ? kDegreeUnits : kMetreUnits;
    for (int i = 0; i < 4; ++i)
        SetControlText(kUnitLabels[i], firstUnit + i);
    const DesignRange& r = kRanges[m_kind];
    for (COrvNumEdit* edit : {&m_value, &m_begin, &m_end})
        edit->SetRange(r.minimum, r.maximum, r.minimumInclusive, TRUE, r.digits, r.decimals, TRUE);
    m_step.SetRange(r.stepMinimum, r.stepMaximum, r.stepMinimumInclusive, TRUE, r.digits,
                    r.decimals, TRUE);
    m_value.SetStep(r.spinStep);
    m_spin.SetBuddy(&m_value);
    m_value.SetReturnCommand(kAddButton);
    m_list.SetKeyCommand(VK_DELETE, kDeleteButton);
    // Loading through InsertValue sorts the list and drops near duplicates. The first refusal ends
    // the loop, so a list that is too long gives one message and not one per leftover value.
    if (m_target)
        for (int16_t i = 0; i < m_target->GetCount(); ++i) {
            const double value = m_target->GetAt(i);
            if (!InsertValue(IsTilt() ? value * kDegreesPerRadian : value))
                break;
        }
    UpdateButtons();
    return TRUE;
}

bool CChangeDesignSetup::InsertValue(double x) {
    const int count = m_list.GetCount();
    int place = count;
    for (int i = 0; i < count; ++i) {
        const double c = m_list.GetItemFloat(i);
        // The duplicate test comes before the capacity test, so repeating a listed value in a full
        // list succeeds without a message.
        if (std::fabs(c - x) < kDuplicateDistance)
            return true;
        // While place equals count no larger item has been met, so only the first one sets it.
        // With 4, 5 and 8 listed, 6 gets place 2, and 9 keeps place 3, the end.
        if (c > x && place == count)
            place = i;
    }
    if (count >= m_maxValues) {
        ShowMessage(kMessageWarning, kMessageListFull);
        return false;
    }
    char text[64];
    // Only the text is rounded, to the decimals of the kind's edits; the value itself goes along
    // as the item's float.
    std::snprintf(text, sizeof text, IsTilt() ? "%.1f" : "%.2f", x);
    m_list.InsertFloatItem(place, text, static_cast<float>(x));
    return true;
}

void CChangeDesignSetup::OnAdd() {
    // An empty edit passes the check but holds no value to add.
    if (!m_value.Validate(TRUE) || m_value.IsBlank())
        return;
    InsertValue(m_value.GetDouble());
    UpdateButtons();
    FocusControl(kValueEdit);
}

void CChangeDesignSetup::OnGenerate() {
    if (!m_begin.Validate(TRUE) || !m_end.Validate(TRUE) || !m_step.Validate(TRUE) ||
        m_begin.IsBlank() || m_end.IsBlank() || m_step.IsBlank())
        return;
    // Both buttons stay disabled while values go in, even during the message about a full list.
    // UpdateButtons sets them again at the end.
    SetControlState(kAddButton, kStateDisabled);
    SetControlState(kGenerateButton, kStateDisabled);
    const double begin = m_begin.GetDouble();
    const double end = m_end.GetDouble();
    const double step = m_step.GetDouble();
    if (step <= 0.0) {
        // Only an overhang step may be 0: the begin value alone.
        InsertValue(begin);
    } else {
        const double sign = end < begin ? -1.0 : 1.0;
        // The 0.001 makes up for rounding in the division: 0.3 / 0.1 comes out just below 3, and
        // floor alone would lose the end value. A step that does not fit stops short, so 4 to 5 by
        // 0.3 gives 4, 4.3, 4.6 and 4.9.
        const long n = static_cast<long>(std::floor(std::fabs(end - begin) / step + 0.001));
        // Multiplying by i instead of adding up steps keeps rounding errors from growing. A begin
        // above the end counts down, yet InsertValue still lists the values ascending.
        for (long i = 0; i <= n; ++i)
            if (!InsertValue(begin + sign * static_cast<double>(i) * step))
                break;
    }
    UpdateButtons();
    FocusControl(kGenerateButton);
}

void CChangeDesignSetup::OnDelete() {
    // The Delete key reaches here too; it works only while the button does.
    CWnd* button = GetDlgItem(kDeleteButton);
    if (!button || !button->IsWindowEnabled())
        return;
    m_list.DeleteSelected();
    // The focus moves first, because a button disabled while it has the focus would leave the
    // keyboard without a working control.
    FocusControl(IDOK);
    SetControlState(kDeleteButton, kStateDisabled);
}

void CChangeDesignSetup::UpdateButtons() {
    const auto state = [](bool on) { return on ? kStateEnabled : kStateDisabled; };
    SetControlState(kAddButton, state(m_value.CheckNumber(FALSE)));
    SetControlState(kGenerateButton, state(m_begin.CheckNumber(FALSE) && m_end.CheckNumber(FALSE) &&
                                           m_step.CheckNumber(FALSE)));
    int selected = 0;
    SetControlState(kDeleteButton, state(m_list.GetFirstSel(selected) != FALSE));
}

void CChangeDesignSetup::OnOK() {
    if (m_target) {
        // The caller's list is replaced whole, in the box's ascending order. A tilt has gone from
        // radians to degrees and back in float, so its last digits may differ from the original.
        m_target->RemoveAll();
        for (int i = 0; i < m_list.GetCount(); ++i) {
            const double value = m_list.GetItemFloat(i);
            m_target->Add(static_cast<float>(IsTilt() ? value * kRadiansPerDegree : value));
        }
    }
    EndDialog(IDOK);
}
