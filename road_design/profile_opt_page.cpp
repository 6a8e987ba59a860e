/*
 * Moves a road profile's options into the controls when the page opens and back into the profile
 * when the page is left. The design-value lists take a shorter path: OnSetup edits a copy in a
 * dialog and stores it in the profile as soon as that dialog is confirmed. The table kLists binds
 * the controls of each kind to the profile's accessors, so the same loops load, hide and save the
 * four kinds. The profile is used through a plain pointer without a null test and must outlive the
 * page.
 */
#include "road_design/profile_opt_page.h"

#include "controls/control_ops.h"
#include "road/road_profile.h"
#include "road_design/change_design_setup.h"

IMPLEMENT_DYNAMIC(CProfileOptPage, COrvPropertyPage)

namespace {

constexpr int kCaptionText = 1671;

// Static texts: control id and dialog text.
constexpr int kTexts[][2] = {
    {13035, 1672}, {13048, 1673}, {13046, 1674}, {13038, 1675}, {13047, 1676}, {13049, 1677},
    {13045, 1678}, {13030, 1679}, {13036, 1680}, {13031, 1682}, {13033, 1683}, {13032, 1684},
    {13034, 1685}, {13041, 1686}, {13043, 1687}, {13042, 1688}, {13044, 1689}, {13037, 2054},
    {13052, 2055}, {13053, 2056}, {13054, 2057}, {13050, 2058}, {13051, 2058}};
// The radio buttons and check boxes the page reads and sets.
constexpr int kButtonIds[] = {13048, 13046, 13047, 13049, 13045, 13030, 13031, 13033, 13032, 13034};
// Hidden as one group when the page has no position to show.
constexpr int kPositionControls[] = {13037, 13039, 13040, 13050, 13051, 13052, 13053, 13054};

// The optimise box and Setup button of each kind of design value, and the
// profile's list and flag.
struct DesignList {
    int box;
    int setup;
    const CListFloat& (CRoadProfile::*get)() const;
    void (CRoadProfile::*set)(const CListFloat&);
    int16_t (CRoadProfile::*getFlag)() const;
    void (CRoadProfile::*setFlag)(int16_t);
};
// Indexed by kind, so the order is heights, spacings, overhangs, tilts. The control ids do not
// follow it: spacings use 13033 and overhangs 13032.
const DesignList kLists[] = {
    {13031, 13041, &CRoadProfile::GetHeights, &CRoadProfile::SetHeights,
     &CRoadProfile::GetOptimiseHeights, &CRoadProfile::SetOptimiseHeights},
    {13033, 13043, &CRoadProfile::GetSpacings, &CRoadProfile::SetSpacings,
     &CRoadProfile::GetOptimiseSpacings, &CRoadProfile::SetOptimiseSpacings},
    {13032, 13042, &CRoadProfile::GetOverhangs, &CRoadProfile::SetOverhangs,
     &CRoadProfile::GetOptimiseOverhangs, &CRoadProfile::SetOptimiseOverhangs},
    {13034, 13044, &CRoadProfile::GetTilts, &CRoadProfile::SetTilts,
     &CRoadProfile::GetOptimiseTilts, &CRoadProfile::SetOptimiseTilts},
};

} // namespace

CProfileOptPage::CProfileOptPage(CRoadProfile* profile, bool optimisationShown, bool positionShown)
    : COrvPropertyPage(kTemplateId, kCaptionText), m_profile(profile),
      m_optimisationShown(optimisationShown), m_positionShown(positionShown) {
    // The kind is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    for (int kind = kDesignHeights; kind <= kDesignTilts; ++kind)
        MapCommand(kLists[kind].setup, [this, kind] { OnSetup(kind); });
}

void CProfileOptPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kPositionX, m_x);
    DDX_Control(dx, kPositionY, m_y);
    // Pairs button i with id i, so the array size in the class and the length of kButtonIds have
    // to stay equal.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        DDX_Control(dx, kButtonIds[i], m_buttons[i]);
}

// Gives null for an id outside kButtonIds; IsChecked then answers false and SetChecked does
// nothing.
CButton* CProfileOptPage::Button(int id) {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (kButtonIds[i] == id)
            return &m_buttons[i];
    return nullptr;
}

bool CProfileOptPage::IsChecked(int id) {
    CButton* button = Button(id);
    return button && button->GetCheck() != 0;
}

void CProfileOptPage::SetChecked(int id, bool on) {
    if (CButton* button = Button(id))
        button->SetCheck(on ? 1 : 0);
}

BOOL CProfileOptPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    const CRoadProfile& p = *m_profile;
    SetChecked(p.GetDrivingSide() != 0 ? kLeftHand : kRightHand, true);
    const int16_t usage = p.GetRequirementsUsage();
    // A usage that is neither none nor single level shows as dual level, the same fallback
    // OnKillActive uses when saving.
    SetChecked(usage == kRequirementsNone          ? kNoRequirements
               : usage == kRequirementsSingleLevel ? kSingleLevel
                                                   : kDualLevel,
               true);
    SetChecked(kCosts, p.GetCosts() != 0);
    // The flags are loaded before FollowList runs, because it may clear a box whose list is empty.
    // Boxes hidden further down keep their check, so leaving the page writes the same on or off
    // state back.
    for (const DesignList& list : kLists)
        SetChecked(list.box, (p.*list.getFlag)() != 0);
    if (m_optimisationShown) {
        for (int kind = kDesignHeights; kind <= kDesignTilts; ++kind)
            FollowList(kind);
    } else {
        SetControlState(kOptimisationGroup, kStateHidden);
        for (const DesignList& list : kLists) {
            SetControlState(list.box, kStateHidden);
            SetControlState(list.setup, kStateHidden);
        }
    }
    if (m_positionShown) {
        for (COrvNumEdit* edit : {&m_x, &m_y})
            edit->SetRange("-1000", "1000", TRUE, TRUE, 5, 2, FALSE);
        m_x.SetFloat(p.GetPosition().x);
        m_y.SetFloat(p.GetPosition().y);
    } else {
        for (int id : kPositionControls)
            SetControlState(id, kStateHidden);
    }
    return TRUE;
}

// Clearing the box matters beyond its look: OnKillActive saves the box state, so an emptied list
// also switches its flag off. A list filled again only enables the box, and the user has to tick
// it.
void CProfileOptPage::FollowList(int kind) {
    const DesignList& list = kLists[kind];
    const bool empty = (m_profile->*list.get)().GetCount() == 0;
    if (empty)
        SetChecked(list.box, false);
    SetControlState(list.box, empty ? kStateDisabled : kStateEnabled);
}

void CProfileOptPage::OnSetup(int kind) {
    const DesignList& list = kLists[kind];
    // The dialog empties and refills the list it is given on OK, so it works on a copy that goes
    // to the profile through the setter. On Cancel the copy is dropped.
    CListFloat copy;
    copy = (m_profile->*list.get)();
    CChangeDesignSetup dialog(kMaxDesignValues, kind, &copy, true);
    if (dialog.DoModal() != IDOK)
        return;
    (m_profile->*list.set)(copy);
    FollowList(kind);
}

BOOL CProfileOptPage::OnKillActive() {
    CRoadProfile& p = *m_profile;
    p.SetDrivingSide(IsChecked(kLeftHand) ? 1 : 0);
    p.SetRequirementsUsage(IsChecked(kNoRequirements) ? kRequirementsNone
                           : IsChecked(kSingleLevel)  ? kRequirementsSingleLevel
                                                      : kRequirementsDualLevel);
    p.SetCosts(IsChecked(kCosts) ? 1 : 0);
    // These flags and the options above are stored before the position is checked, so they are
    // already in the profile when a bad position keeps the page open.
    for (const DesignList& list : kLists)
        (p.*list.setFlag)(IsChecked(list.box) ? 1 : 0);
    if (m_positionShown) {
        if (!m_x.Validate(TRUE) || !m_y.Validate(TRUE))
            return FALSE;
        // The page edits only x and y; the third coordinate is written as 0. With the position
        // hidden this block is skipped and the profile keeps its own.
        p.SetPosition(CVector3D(m_x.GetFloat(), m_y.GetFloat(), 0.0f));
    }
    return TRUE;
}
