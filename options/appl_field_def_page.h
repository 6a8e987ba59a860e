//-----------------------------------------------------------------------------
// The pages of the application-field defaults sheet: one per field type,
// editing the type's default field (name and sizes) and its grid-point rule.
// The general page serves the plain types (with lanes for the carriageways
// and central reserve and driving side for the dual carriageway); the three
// sports pages edit their own sizes, which recompute width and length. A
// page writes into its record only when it is left.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "options/page_buttons.h"
#include "platform/button.h"

class CApplFieldDefault;
class CField;

// The controls of the grid-point rule, in the order in which every page's
// template numbers them.
enum ApplFieldRuleControl {
    kRuleGroup,
    kRulePointsLeading,
    kRuleSpacingLeading,
    kRuleNoRule,
    kRulePointsGroup,
    kRuleOnBoundaryWidth,
    kRuleOnBoundaryLength,
    kRulePointsWidthLabel,
    kRulePointsWidth,
    kRulePointsLengthLabel,
    kRulePointsLength,
    kRuleSpacingGroup,
    kRuleMidPointWidth,
    kRuleMidPointLength,
    kRuleSpacingWidthLabel,
    kRuleSpacingWidth,
    kRuleSpacingLengthLabel,
    kRuleSpacingLength,
    kRuleSpacingWidthUnit,
    kRuleSpacingLengthUnit,
    kRuleControlCount
};

// One size edit of a page: its range, label and unit, and how the value
// is read from and written into the field.
struct ApplFieldSizeEdit {
    int id;
    int labelId;
    int labelText;
    int unitId;
    const char* minimum;
    const char* maximum;
    BOOL minimumInclusive;
    BOOL maximumInclusive;
    int digits;
    int decimals;
    float (CField::*get)() const;
    void (CField::*set)(float);
};

// What distinguishes the pages: template, control ids and texts.
struct ApplFieldPageLayout {
    UINT templateId;
    int nameId;
    int nameLabelId;
    int nameLabelText;
    int unitText;
    std::vector<ApplFieldSizeEdit> sizes;
    std::array<int, kRuleControlCount> ruleIds;
    // The texts of the rule controls, in the order of the ids without the
    // edits and the units.
    std::array<int, 14> ruleTexts;
    // The general page: lanes, central reserve and driving side.
    bool roadControls = false;
};

class CApplFieldDefPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CApplFieldDefPage)
public:
    static constexpr UINT kTemplateId = 8004;
    static constexpr int kNameId = 8055;
    static constexpr int kWidthId = 8071;
    static constexpr int kLengthId = 8066;
    static constexpr int kLanesId = 8068;
    static constexpr int kCentralReserveId = 8065;
    static constexpr int kRightHandId = 8076;
    static constexpr int kLeftHandId = 8073;

    // The record is the sheet's working copy; tabText names the tab.
    CApplFieldDefPage(CApplFieldDefault* record, int tabText);

    BOOL OnInitDialog() override;
    // Validates with messages and stores; false keeps the page.
    BOOL OnKillActive() override;

    virtual void ShowTexts();
    virtual void ShowValues();
    virtual void ShowChecks();
    virtual void ShowMethod();

    const ApplFieldPageLayout& Layout() const { return m_layout; }

protected:
    CApplFieldDefPage(CApplFieldDefault* record, int tabText, ApplFieldPageLayout layout);
    void DoDataExchange(CDataExchange* dx) override;

    CField& Field();
    int16_t FieldType();

private:
    int RuleId(ApplFieldRuleControl control) const {
        return m_layout.ruleIds[static_cast<std::size_t>(control)];
    }
    COrvNumEdit& Edit(int id);
    bool IsCarriageway();
    bool IsDualCarriageway();
    void SetCheck(int id, bool on);
    bool IsChecked(int id);
    // The numeric edits in the order they are checked when the page is left.
    std::vector<int> EditOrder();

    CApplFieldDefault* m_record;
    ApplFieldPageLayout m_layout;
    COrvTxtEdit m_name;
    CPageButtons m_buttons;
    // The page's numeric edits, sizes first.
    std::vector<std::pair<int, COrvNumEdit*>> m_edits;
    std::vector<std::unique_ptr<COrvNumEdit>> m_ownedEdits;
};

class CApplFieldDefSoftballPage : public CApplFieldDefPage {
public:
    static constexpr UINT kTemplateId = 8009;
    static constexpr int kNameId = 8172;
    static constexpr int kSquareWidthId = 8174;
    static constexpr int kRadiusId = 8177;
    static constexpr int kSideWidthId = 8179;
    CApplFieldDefSoftballPage(CApplFieldDefault* record, int tabText);
};

class CApplFieldDefBaseballPage : public CApplFieldDefPage {
public:
    static constexpr UINT kTemplateId = 8010;
    static constexpr int kNameId = 8202;
    static constexpr int kSquareWidthId = 8165;
    static constexpr int kRadiusId = 8167;
    CApplFieldDefBaseballPage(CApplFieldDefault* record, int tabText);
};

class CApplFieldDefAthleticPage : public CApplFieldDefPage {
public:
    static constexpr UINT kTemplateId = 8011;
    static constexpr int kNameId = 8226;
    static constexpr int kTrackWidthId = 8170;
    CApplFieldDefAthleticPage(CApplFieldDefault* record, int tabText);
};
