//-----------------------------------------------------------------------------
// CApplFieldDefPage and the sports pages.
//-----------------------------------------------------------------------------
#include "options/appl_field_def_page.h"

#include "model/field.h"
#include "model/grid_point_rule.h"
#include "project/def_settings.h"

// Runs a dialog page from a table of control ids, texts and ranges, so one set of methods serves
// every field type. The constructors build the layout, and the protected one derives the list of
// numeric edits from it and the field's type. That list then drives binding, filling and
// validation. On opening, the record's field and rule go into the controls; on leaving, the input
// is checked first and then goes back. The record must hold a field before construction and a rule
// before the page opens.
IMPLEMENT_DYNAMIC(CApplFieldDefPage, COrvPropertyPage)

namespace {

using Page = CApplFieldDefPage;

constexpr int kNameLength = 20;

// General page: labels, units and the road controls' texts.
constexpr int kWidthLabelId = 8090, kLengthLabelId = 8079, kLanesLabelId = 8087;
constexpr int kReserveLabelId = 8078, kReserveUnitId = 8085, kDrivingGroupId = 8061;
constexpr int kGeneralUnitIds[] = {8081, 8082, 8083, 8084, 8085};
constexpr int kRoadTexts[][2] = {{kLanesLabelId, 1542},
                                 {kReserveLabelId, 1541},
                                 {kDrivingGroupId, 1543},
                                 {Page::kRightHandId, 1544},
                                 {Page::kLeftHandId, 1545}};

// The rule controls' ids from first, in the template's order.
std::array<int, kRuleControlCount> RuleIdsFrom(int first) {
    std::array<int, kRuleControlCount> ids{};
    // Relies on a template that numbers its rule controls without gaps in enum order: from 8181,
    // kRulePointsWidth (value 8) gets 8189 and the last unit 8200.
    for (int i = 0; i < kRuleControlCount; ++i)
        ids[static_cast<std::size_t>(i)] = first + i;
    return ids;
}
// Fourteen texts from first, in the order of the rule controls.
std::array<int, 14> RuleTextsFrom(int first) {
    std::array<int, 14> texts{};
    // From 2226 the numbers run to 2239. Edits and units take no text, so position i belongs to
    // kTextedRuleControls[i], not to enum value i.
    for (int i = 0; i < 14; ++i)
        texts[static_cast<std::size_t>(i)] = first + i;
    return texts;
}

ApplFieldPageLayout GeneralLayout() {
    ApplFieldPageLayout layout;
    layout.templateId = Page::kTemplateId;
    layout.nameId = Page::kNameId;
    layout.nameLabelId = 8086;
    layout.nameLabelText = 1143;
    layout.unitText = 1186;
    // Both limits are exclusive: 0 and 2000 themselves are out of range.
    layout.sizes = {
        {Page::kWidthId, kWidthLabelId, 1145, 8081, "0", "2000", FALSE, FALSE, 4, 2,
         &CField::GetWidth, &CField::SetWidth},
        {Page::kLengthId, kLengthLabelId, 1146, 8082, "0", "2000", FALSE, FALSE, 4, 2,
         &CField::GetLength, &CField::SetLength},
    };
    // RuleId indexes this list by enum value, so the order matters more than the numbers: 8070
    // stands at position 8 and is therefore kRulePointsWidth.
    layout.ruleIds = {8062, 8075, 8077, 8074, 8063, 8052, 8051, 8089, 8070, 8088,
                      8069, 8064, 8050, 8049, 8091, 8072, 8080, 8067, 8083, 8084};
    // Paired by position with kTextedRuleControls: 1546, at position 3, labels kRuleNoRule.
    layout.ruleTexts = {1147, 1148, 1149, 1546, 1150, 1547, 1559,
                        1153, 1154, 1155, 1156, 1157, 1158, 1159};
    // Only admits the road controls; the field's type still decides which of them are used.
    layout.roadControls = true;
    return layout;
}

// The rule controls without edits and units: those that take a text.
constexpr ApplFieldRuleControl kTextedRuleControls[14] = {kRuleGroup,
                                                          kRulePointsLeading,
                                                          kRuleSpacingLeading,
                                                          kRuleNoRule,
                                                          kRulePointsGroup,
                                                          kRuleOnBoundaryWidth,
                                                          kRuleOnBoundaryLength,
                                                          kRulePointsWidthLabel,
                                                          kRulePointsLengthLabel,
                                                          kRuleSpacingGroup,
                                                          kRuleMidPointWidth,
                                                          kRuleMidPointLength,
                                                          kRuleSpacingWidthLabel,
                                                          kRuleSpacingLengthLabel};

} // namespace

CApplFieldDefPage::CApplFieldDefPage(CApplFieldDefault* record, int tabText)
    : CApplFieldDefPage(record, tabText, GeneralLayout()) {}

// The base class is initialised before the members, so it reads templateId before the layout is
// moved away; the body must use m_layout. The field's type is read here to choose the edits, so it
// must not change during the page's life. A plain field gets 2 sizes and 4 rule edits, a single
// carriageway 7 edits in all, a dual one 8.
CApplFieldDefPage::CApplFieldDefPage(CApplFieldDefault* record, int tabText,
                                     ApplFieldPageLayout layout)
    : COrvPropertyPage(layout.templateId, tabText), m_record(record), m_layout(std::move(layout)) {
    // The order of the ids is also the order of validation on leaving, and so decides which wrong
    // input is reported first.
    std::vector<int> ids;
    for (const ApplFieldSizeEdit& size : m_layout.sizes)
        ids.push_back(size.id);
    for (const ApplFieldRuleControl control :
         {kRulePointsWidth, kRulePointsLength, kRuleSpacingWidth, kRuleSpacingLength})
        ids.push_back(RuleId(control));
    if (m_layout.roadControls && IsCarriageway())
        ids.push_back(kLanesId);
    if (m_layout.roadControls && IsDualCarriageway())
        ids.push_back(kCentralReserveId);
    for (const int id : ids) {
        // Each edit has its own allocation, so the plain pointer in m_edits stays valid when the
        // vectors grow. Only m_ownedEdits owns it.
        m_ownedEdits.push_back(std::make_unique<COrvNumEdit>());
        m_edits.emplace_back(id, m_ownedEdits.back().get());
    }
}

// Dereferences without a check; the sheet makes pages only for records that have both a field and
// a rule.
CField& CApplFieldDefPage::Field() {
    return *m_record->GetField();
}
int16_t CApplFieldDefPage::FieldType() {
    return Field().GetType();
}
bool CApplFieldDefPage::IsCarriageway() {
    const int16_t type = FieldType();
    return type == static_cast<int16_t>(FieldType::SingleCarriageway) ||
           type == static_cast<int16_t>(FieldType::DualCarriageway);
}
bool CApplFieldDefPage::IsDualCarriageway() {
    return FieldType() == static_cast<int16_t>(FieldType::DualCarriageway);
}

// An unknown id yields the first edit instead of failing, so a caller must ask for road edits
// under the same conditions as the constructor. The list is never empty, since the four rule edits
// are always in it.
COrvNumEdit& CApplFieldDefPage::Edit(int id) {
    for (auto& [editId, edit] : m_edits)
        if (editId == id)
            return *edit;
    return *m_edits.front().second;
}

void CApplFieldDefPage::SetCheck(int id, bool on) {
    m_buttons.SetChecked(id, on);
}
bool CApplFieldDefPage::IsChecked(int id) {
    return m_buttons.IsChecked(id);
}

void CApplFieldDefPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, m_layout.nameId, m_name);
    // Binds just the edits made for this type. On a plain field kLanesId stays unbound, and
    // ShowTexts hides it.
    for (auto& [id, edit] : m_edits)
        DDX_Control(dx, id, *edit);
    // The three method buttons and the four check boxes; SetCheck and IsChecked reach them through
    // m_buttons by id.
    for (const ApplFieldRuleControl control :
         {kRulePointsLeading, kRuleSpacingLeading, kRuleNoRule, kRuleOnBoundaryWidth,
          kRuleOnBoundaryLength, kRuleMidPointWidth, kRuleMidPointLength})
        m_buttons.Attach(dx, RuleId(control));
    if (m_layout.roadControls && IsDualCarriageway())
        m_buttons.AttachAll(dx, std::array<int, 2>{kRightHandId, kLeftHandId});
}

BOOL CApplFieldDefPage::OnInitDialog() {
    // Must come first: MFC runs the data exchange in it, which binds the name and the edits that
    // the calls below fill.
    COrvPropertyPage::OnInitDialog();
    m_name.SetLimits(kNameLength, FALSE);
    m_name.SetText(Field().GetName().c_str());
    ShowTexts();
    ShowValues();
    ShowChecks();
    ShowMethod();
    return TRUE;
}

void CApplFieldDefPage::ShowTexts() {
    SetControlText(m_layout.nameLabelId, m_layout.nameLabelText);
    for (const ApplFieldSizeEdit& size : m_layout.sizes) {
        SetControlText(size.labelId, size.labelText);
        SetControlText(size.unitId, m_layout.unitText);
    }
    // The index runs over the texted controls, and RuleId turns each into this page's own control
    // id.
    for (int i = 0; i < 14; ++i)
        SetControlText(RuleId(kTextedRuleControls[i]),
                       m_layout.ruleTexts[static_cast<std::size_t>(i)]);
    SetControlText(RuleId(kRuleSpacingWidthUnit), m_layout.unitText);
    SetControlText(RuleId(kRuleSpacingLengthUnit), m_layout.unitText);
    if (!m_layout.roadControls)
        return;
    // 8081 to 8084 already have their unit from the steps above; 8085, the unit of the central
    // reserve, gets it here.
    for (const int id : kGeneralUnitIds)
        SetControlText(id, m_layout.unitText);
    for (const auto& text : kRoadTexts)
        SetControlText(text[0], text[1]);
    // The general template holds the road controls for all its types, so those that don't apply
    // are hidden. A single carriageway keeps the lanes but loses the reserve and driving side
    // below.
    if (!IsCarriageway()) {
        SetControlState(kLanesLabelId, kStateHidden);
        SetControlState(kLanesId, kStateHidden);
    }
    if (!IsDualCarriageway()) {
        for (const int id : {kReserveLabelId, kCentralReserveId, kReserveUnitId, kDrivingGroupId,
                             kRightHandId, kLeftHandId})
            SetControlState(id, kStateHidden);
    }
}

void CApplFieldDefPage::ShowValues() {
    CField& field = Field();
    const GridPointRule& rule = *m_record->GetRule();
    for (const ApplFieldSizeEdit& size : m_layout.sizes) {
        COrvNumEdit& edit = Edit(size.id);
        edit.SetRange(size.minimum, size.maximum, size.minimumInclusive, size.maximumInclusive,
                      size.digits, size.decimals, FALSE);
        // The member pointer picks the field's value: the softball page's kSquareWidthId reads
        // GetSquareWidth, the general page's kWidthId GetWidth.
        edit.SetFloat((field.*size.get)());
    }
    // Point counts are whole numbers, with 2 and 101 both allowed; the spacings below exclude both
    // of their limits.
    for (const ApplFieldRuleControl control : {kRulePointsWidth, kRulePointsLength})
        Edit(RuleId(control)).SetRange("2", "101", TRUE, TRUE, 3, 0, FALSE);
    for (const ApplFieldRuleControl control : {kRuleSpacingWidth, kRuleSpacingLength})
        Edit(RuleId(control)).SetRange("0", "1000", FALSE, FALSE, 4, 2, FALSE);
    Edit(RuleId(kRulePointsWidth)).SetShort(rule.GetPointsWidth());
    Edit(RuleId(kRulePointsLength)).SetShort(rule.GetPointsLength());
    Edit(RuleId(kRuleSpacingWidth)).SetFloat(rule.GetSpacingWidth());
    Edit(RuleId(kRuleSpacingLength)).SetFloat(rule.GetSpacingLength());
    if (m_layout.roadControls && IsCarriageway()) {
        Edit(kLanesId).SetRange("1", "6", TRUE, TRUE, 1, 0, FALSE);
        Edit(kLanesId).SetShort(field.GetLanes());
    }
    if (m_layout.roadControls && IsDualCarriageway()) {
        // Unlike a spacing, the reserve may be 0, while 1000 is still excluded.
        Edit(kCentralReserveId).SetRange("0", "1000", TRUE, FALSE, 4, 2, FALSE);
        Edit(kCentralReserveId).SetFloat(field.GetCentralReserve());
        // Only 1 means left. Any other value shows as right and is stored as 0 on leaving.
        const bool left = field.GetDrivingSide() == 1;
        SetCheck(kLeftHandId, left);
        SetCheck(kRightHandId, !left);
    }
}

// Any nonzero flag shows as ticked and goes back as 1.
void CApplFieldDefPage::ShowChecks() {
    const GridPointRule& rule = *m_record->GetRule();
    SetCheck(RuleId(kRuleOnBoundaryWidth), rule.GetOnBoundaryWidth() != 0);
    SetCheck(RuleId(kRuleOnBoundaryLength), rule.GetOnBoundaryLength() != 0);
    SetCheck(RuleId(kRuleMidPointWidth), rule.GetMidPointAtCentreWidth() != 0);
    SetCheck(RuleId(kRuleMidPointLength), rule.GetMidPointAtCentreLength() != 0);
}

// Exactly one of the three buttons ends up checked. A method other than 0 or 1, say 5, shows as
// kRuleNoRule and is stored as NoRule when the page is left.
void CApplFieldDefPage::ShowMethod() {
    const int16_t method = m_record->GetRule()->GetMethod();
    SetCheck(RuleId(kRulePointsLeading), method == 0);
    SetCheck(RuleId(kRuleSpacingLeading), method == 1);
    SetCheck(RuleId(kRuleNoRule), method != 0 && method != 1);
}

BOOL CApplFieldDefPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    if (!m_name.Validate(TRUE))
        return FALSE;
    // Every edit is checked before the first setter runs, so a page that refuses to close has
    // changed nothing in the record.
    for (auto& [id, edit] : m_edits) {
        if (!edit->Validate(TRUE))
            return FALSE;
    }
    CField& field = Field();
    GridPointRule& rule = *m_record->GetRule();
    field.SetName(std::string(m_name.GetText()));
    // Each size goes through its own setter, the counterpart of the getter used in ShowValues.
    for (const ApplFieldSizeEdit& size : m_layout.sizes)
        (field.*size.set)(Edit(size.id).GetFloat());
    rule.SetOnBoundaryWidth(IsChecked(RuleId(kRuleOnBoundaryWidth)) ? 1 : 0);
    rule.SetOnBoundaryLength(IsChecked(RuleId(kRuleOnBoundaryLength)) ? 1 : 0);
    rule.SetMidPointAtCentreWidth(IsChecked(RuleId(kRuleMidPointWidth)) ? 1 : 0);
    rule.SetMidPointAtCentreLength(IsChecked(RuleId(kRuleMidPointLength)) ? 1 : 0);
    rule.SetPointsWidth(Edit(RuleId(kRulePointsWidth)).GetShort());
    rule.SetPointsLength(Edit(RuleId(kRulePointsLength)).GetShort());
    rule.SetSpacingWidth(Edit(RuleId(kRuleSpacingWidth)).GetFloat());
    rule.SetSpacingLength(Edit(RuleId(kRuleSpacingLength)).GetFloat());
    if (m_layout.roadControls && IsCarriageway())
        field.SetLanes(Edit(kLanesId).GetShort());
    // The same conditions as in the constructor; without them Edit would hand back the first size,
    // and its value would be stored as the reserve.
    if (m_layout.roadControls && IsDualCarriageway()) {
        field.SetCentralReserve(Edit(kCentralReserveId).GetFloat());
        field.SetDrivingSide(IsChecked(kLeftHandId) ? 1 : 0);
    }
    // With neither of the first two buttons checked the method becomes NoRule, so it is set in
    // every case.
    if (IsChecked(RuleId(kRulePointsLeading)))
        rule.SetMethod(PointRuleMethod::PointsLeading);
    else if (IsChecked(RuleId(kRuleSpacingLeading)))
        rule.SetMethod(PointRuleMethod::SpacingLeading);
    else
        rule.SetMethod(PointRuleMethod::NoRule);
    return TRUE;
}

namespace {

// A sports page's layout: its name, the first rule control id and text, and
// the own size edits; labels and units of the sizes sit above the rules.
ApplFieldPageLayout SportsLayout(UINT templateId, int nameId, int nameText, int firstRuleId,
                                 int firstRuleText, std::vector<ApplFieldSizeEdit> sizes) {
    ApplFieldPageLayout layout;
    layout.templateId = templateId;
    layout.nameId = nameId;
    // The name's label must have the id just below the name edit: 8172 gives 8171 for softball.
    layout.nameLabelId = nameId - 1;
    layout.nameLabelText = nameText;
    // The unit text follows the fourteen rule texts: 2226 + 14 = 2240 for softball.
    layout.unitText = firstRuleText + 14;
    layout.sizes = std::move(sizes);
    layout.ruleIds = RuleIdsFrom(firstRuleId);
    layout.ruleTexts = RuleTextsFrom(firstRuleText);
    return layout;
}

} // namespace

// The rule controls take 8181 to 8200, and 8201 is the unit of the side width. All three ranges
// include their limits, so a radius of 55 or 70 is accepted.
CApplFieldDefSoftballPage::CApplFieldDefSoftballPage(CApplFieldDefault* record, int tabText)
    : CApplFieldDefPage(record, tabText,
                        SportsLayout(kTemplateId, kNameId, 2222, 8181, 2226,
                                     {{kSquareWidthId, 8173, 2223, 8175, "16", "18", TRUE, TRUE, 2,
                                       2, &CField::GetSquareWidth, &CField::SetSquareWidth},
                                      {kRadiusId, 8176, 2224, 8178, "55", "70", TRUE, TRUE, 2, 2,
                                       &CField::GetRadius, &CField::SetRadius},
                                      {kSideWidthId, 8180, 2225, 8201, "5", "8", TRUE, TRUE, 1, 2,
                                       &CField::GetSideWidth, &CField::SetSideWidth}})) {}

// No side width here, so the page has six numeric edits against seven for softball. The rule texts
// run from 2244 to 2257, and 2258 is the unit.
CApplFieldDefBaseballPage::CApplFieldDefBaseballPage(CApplFieldDefault* record, int tabText)
    : CApplFieldDefPage(record, tabText,
                        SportsLayout(kTemplateId, kNameId, 2241, 8205, 2244,
                                     {{kSquareWidthId, 8164, 2242, 8166, "18", "28", TRUE, TRUE, 2,
                                       2, &CField::GetSquareWidth, &CField::SetSquareWidth},
                                      {kRadiusId, 8168, 2243, 8169, "95", "120", TRUE, TRUE, 3, 2,
                                       &CField::GetRadius, &CField::SetRadius}})) {}

// The track width is kept in the field's side width, the same value that the softball page edits
// under kSideWidthId.
CApplFieldDefAthleticPage::CApplFieldDefAthleticPage(CApplFieldDefault* record, int tabText)
    : CApplFieldDefPage(record, tabText,
                        SportsLayout(kTemplateId, kNameId, 2259, 8228, 2261,
                                     {{kTrackWidthId, 8171, 2260, 8227, "6", "10", TRUE, TRUE, 2, 2,
                                       &CField::GetSideWidth, &CField::SetSideWidth}})) {}
