//-----------------------------------------------------------------------------
// The add-one-product dialog.
//-----------------------------------------------------------------------------
#include "selection/add_luminaire_database_single_dlg.h"

#include <algorithm>
#include <optional>

#include "base/text_encoding.h"

#include "controls/control_ops.h"
#include "controls/message.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/product_list_recordsets.h"
#include "luminaire_db/query_conditions.h"
#include "luminaire_db/selection_recordsets.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "selection/lum_type_selector.h"

// Lamps sorted by number (as text), then name.
static bool operator<(const SLampData& a, const SLampData& b) {
    // The number is compared as text, so "10" comes before "2".
    return a.nrOfLamps != b.nrOfLamps ? a.nrOfLamps < b.nrOfLamps : a.lampName < b.lampName;
}
// Needed by std::unique in SortUnique. Both operators stand outside the unnamed namespace because
// the standard algorithms find them through the namespace of SLampData itself and would not look
// into an unnamed one.
static bool operator==(const SLampData& a, const SLampData& b) {
    return a.nrOfLamps == b.nrOfLamps && a.lampName == b.lampName;
}

namespace {

// Dialog texts.
constexpr int kTextCaption = 2626;
// The first entries of the family combos, passed on to the base class by the constructor.
constexpr int kTextAllFamilyNames = 2624;
constexpr int kTextAllFamilies = 2625;
constexpr int kTextAllFamilyCodes = 2628;
constexpr int kTextFactors = 2627;
constexpr int kTextReciprocalFactors = 2629;
constexpr int kTextClose = 3;
// Messages.
constexpr int kMessageNameLength = 262;
constexpr int kMessageCharacterNotKept = 292;
constexpr int kMessageNoProduct = 305;
constexpr int kMessageNameExists = 306;
// Style bits of the picture frame: a grey frame becomes owner-drawn.
constexpr DWORD kGreyFrameStyle = 0x8;
constexpr DWORD kOwnerDrawnStyle = 0x2D;

// Sets the flag for as long as it lives (also when a handler leaves by an
// exception).
class CBusy {
public:
    // Remembers the earlier value instead of clearing the flag, so guards can nest: ShowLumType
    // holds one while ShowNeeded sets another, and the inner one restores 1, not 0. ListChange,
    // FactorChange and ReferenceNameTyped return at once while the flag is set.
    explicit CBusy(int& flag) : m_flag(flag), m_before(flag) { m_flag = 1; }
    ~CBusy() { m_flag = m_before; }
    // Not copyable, since a copy would restore the flag a second time at its own end.
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    int& m_flag;
    int m_before;
};

// std::unique removes only neighbouring duplicates, so the sort has to come first.
template <typename T> void SortUnique(std::vector<T>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The length is measured with CountCharacters and not with the byte size of the string. An empty
// name does not fit.
bool NameLengthFits(const std::string& name) {
    return !name.empty() &&
           CountCharacters(name) <=
               static_cast<size_t>(CVexAddLuminaireDatabaseSingleDlg::kMaxNameLength);
}

} // namespace

// Both settings are read from the selector once, so it must not be null and a later change there
// does not reach an open dialog.
CVexAddLuminaireDatabaseSingleDlg::CVexAddLuminaireDatabaseSingleDlg(
    COrvDatabase* database, const std::string& brandCode,
    const std::vector<std::string>& applicationAreas, CWnd* parent,
    CVexLuminaireTypeSelector* selector)
    : CVexAddLuminaireDatabaseDlg(kTemplateId,
                                  {kFamilyName, kFamilyCode, kFamilyNameLabel, kTextAllFamilyNames,
                                   kTextAllFamilies, kTextAllFamilyCodes},
                                  database, brandCode, applicationAreas, parent, selector),
      m_projectHasRoom(selector->GetProjectHasRoom() ? 1 : 0),
      m_reciprocalFactors(selector->GetReciprocalFactors() ? 1 : 0) {}

// Defined here, where CLumType is a complete type, because a unique_ptr member needs that to
// delete the type it owns.
CVexAddLuminaireDatabaseSingleDlg::~CVexAddLuminaireDatabaseSingleDlg() = default;

// Only reports the error. Controls and data stay as the interrupted handler left them.
void CVexAddLuminaireDatabaseSingleDlg::OnDatabaseError() {
    ShowMessage(kMessageError, kMessageDatabaseCannotOpen);
}

void CVexAddLuminaireDatabaseSingleDlg::DoDataExchange(CDataExchange* dx) {
    CVexAddLuminaireDatabaseDlg::DoDataExchange(dx);
    DDX_Control(dx, kHousings, m_housings);
    DDX_Control(dx, kDistributors, m_distributorList);
    DDX_Control(dx, kLamps, m_lamps);
    DDX_Control(dx, kBallast, m_ballast);
    DDX_Control(dx, kColour, m_colour);
    DDX_Control(dx, kLampFlux, m_lampFlux);
    DDX_Control(dx, kLuminaireFactor, m_luminaireFactor);
    DDX_Control(dx, kLampFactor, m_lampFactor);
    DDX_Control(dx, kReferenceName, m_referenceName);
    DDX_Control(dx, kNeeded, m_needed);
}

BOOL CVexAddLuminaireDatabaseSingleDlg::OnInitDialog() {
    // The base call comes first because the lines below use the control members, which must be
    // attached by then.
    CVexAddLuminaireDatabaseDlg::OnInitDialog();
    SetCaption(kTextCaption);
    static const int kTexts[][2] = {{46068, 2642}, {46067, 2623}, {46070, 2635}, {46071, 2634},
                                    {46079, 2630}, {46080, 2631}, {46081, 2643}, {46082, 2641},
                                    {46083, 2640}, {46084, 2645}, {46085, 2638}, {46086, 2636},
                                    {46087, 2639}, {46088, 2646}, {46092, 2644}, {46089, 2632},
                                    {46090, 2622}, {46091, 2637}, {46102, 2711}, {46094, 2633}};
    for (const auto& [id, text] : kTexts)
        SetControlText(id, text);
    SetControlText(IDCANCEL, kTextClose);
    // The needed number is an estimate for the project's room. Without a room the field is hidden,
    // and ShowNeeded does not ask the selector either.
    if (!m_projectHasRoom) {
        SetControlState(kNeededLabel, kStateHidden);
        SetControlState(kNeeded, kStateHidden);
    }
    {
        // Change notifications caused by setting the ranges are ignored while this guard lives.
        CBusy busy(m_busy);
        for (COrvNumEdit* factor : {&m_luminaireFactor, &m_lampFactor})
            factor->SetFactorRange(kMinFluxFactor, kMaxFluxFactor, m_reciprocalFactors != 0,
                                   m_reciprocalFactors ? 3 : 1, 2);
        m_lampFlux.SetRange("0", "9999999.99", FALSE, TRUE, 7, 2, TRUE);
        m_needed.SetRange("0", "9999999.9", FALSE, TRUE, 7, 1, TRUE);
    }
    SetControlText(kFactorGroup, m_reciprocalFactors ? kTextReciprocalFactors : kTextFactors);
    ShowFamilies();
    // The picture frame draws through this dialog from now on.
    if (CWnd* frame = GetDlgItem(kPictureFrame)) {
        // The first argument is removed from the style and the second added. As an owner-drawn
        // control the frame then asks for its painting with WM_DRAWITEM, which WindowProc answers.
        frame->ModifyStyle(kGreyFrameStyle, kOwnerDrawnStyle);
        frame->ModifyStyleEx(WS_EX_NOPARENTNOTIFY, 0);
        CRect client;
        frame->GetClientRect(&client);
        // The picture has to know its size before the first UpdatePicture below.
        m_picture.SetFrameSize(client.Width(), client.Height());
    }
    // Sets the first state of picture, product fields and buttons. As long as the lists do not
    // determine a product, Add and Details are disabled and Cancel is the default button.
    Guarded([this] {
        UpdatePicture();
        UpdateProductState();
    });
    FillReferenceNames();
    return TRUE;
}

//-----------------------------------------------------------------------------
// Families
//-----------------------------------------------------------------------------

void CVexAddLuminaireDatabaseSingleDlg::OnFamilyChange() {
    // Loads the products of the chosen family and starts the three lists afresh. The Reset button
    // runs this too, so the old selections are dropped first and nothing is carried over.
    m_housings.ClearSelection();
    m_distributorList.ClearSelection();
    m_lamps.ClearSelection();
    {
        CDbWaitCursor wait(this);
        // The lists refer into the arrays: empty them first.
        m_housings.DeleteAll();
        m_distributorList.DeleteAll();
        m_lamps.DeleteAll();
        m_products.clear();
        const SFamilyChoice family = ChosenFamily();
        if (!family.IsNone()) {
            // The only query for the lists. Narrowing by housing, distributor or lamp later works
            // on m_products in memory.
            CRecSetLuminaires1 products(m_database, m_brandCode, family.name, family.code);
            for (products.OpenDefault(); !products.IsEOF(); products.MoveNext())
                m_products.push_back({products.m_housingName, products.m_opticName,
                                      products.m_adjPosition, products.m_nrOfLamps,
                                      products.m_lampName, products.GetFamilyName(),
                                      products.GetFamilyCode(), products.GetPictureCode(),
                                      products.m_applAreaShort});
            products.Close();
        }
    }
    // Empty filters let every product through, and keep is false because there is no selection
    // worth restoring.
    FillHousings("", "", "", "", false);
    FillDistributors("", "", "", false);
    FillLamps("", "", "", false);
    {
        // A list with a single entry gets it selected. The guard keeps ListChange from refilling
        // the other lists for each of these selections; picture and product state are updated once
        // afterwards.
        CBusy busy(m_busy);
        for (COrvListBox* list : {&m_housings, &m_distributorList, &m_lamps})
            if (list->GetCount() == 1)
                list->SelectItem(0, TRUE, FALSE);
    }
    UpdatePicture();
    UpdateProductState();
}

//-----------------------------------------------------------------------------
// The three lists
//-----------------------------------------------------------------------------

int CVexAddLuminaireDatabaseSingleDlg::CurrentIndex(const COrvListBox& list, bool loose) const {
    // With loose set, the only entry of a list counts as chosen even if it is not selected: one
    // unselected entry gives 0 when loose and -1 when strict, and two unselected entries give -1
    // either way. Narrowing the lists uses the strict form, reading the product the loose one.
    int index = -1;
    if (list.GetFirstSel(index))
        return index;
    return loose && list.GetCount() == 1 ? 0 : -1;
}

// An empty string means no housing, which the fill methods take as no restriction.
std::string CVexAddLuminaireDatabaseSingleDlg::CurrentHousing(bool loose) const {
    const int index = CurrentIndex(m_housings, loose);
    return index < 0 ? std::string() : std::string(m_housings.GetItemText(index));
}

// The item data points into m_distributors. The element is returned as a copy, so the result stays
// valid when the list and its vector are refilled.
SDistributorData CVexAddLuminaireDatabaseSingleDlg::CurrentDistributor(bool loose) const {
    const int index = CurrentIndex(m_distributorList, loose);
    if (index < 0)
        return {};
    const auto* data =
        reinterpret_cast<const SDistributorData*>(m_distributorList.GetItemData(index));
    return data ? *data : SDistributorData();
}

// Works like CurrentDistributor, with pointers into m_lampData.
SLampData CVexAddLuminaireDatabaseSingleDlg::CurrentLamp(bool loose) const {
    const int index = CurrentIndex(m_lamps, loose);
    if (index < 0)
        return {};
    const auto* data = reinterpret_cast<const SLampData*>(m_lamps.GetItemData(index));
    return data ? *data : SLampData();
}

// A product is determined when each list has a selection or just one entry.
bool CVexAddLuminaireDatabaseSingleDlg::IsDetermined() const {
    return CurrentIndex(m_housings, true) >= 0 && CurrentIndex(m_distributorList, true) >= 0 &&
           CurrentIndex(m_lamps, true) >= 0;
}

// Common end of the three fill methods: sets the scroll width and brings back the selection lost
// when the list was emptied.
void CVexAddLuminaireDatabaseSingleDlg::FinishList(COrvListBox& list, const CString& remembered,
                                                   bool keep) {
    // The widest text, in pixels, becomes the horizontal extent, so that long entries can be
    // scrolled into view. An empty list keeps the extent 1.
    int widest = 1;
    for (int i = 0; i < list.GetCount(); ++i)
        widest = std::max(widest, static_cast<int>(list.GetTextExtent(list.GetItemText(i)).cx));
    list.SetHorizontalExtent(widest);
    if (keep && !remembered.empty()) {
        // The entry is only restored, not newly chosen, so ListChange must not react to it.
        CBusy busy(m_busy);
        list.SelectItemByText(remembered, TRUE, FALSE);
    }
}

// Rebuilds the housings from the products that match the other two lists. An empty argument means
// no restriction, except for the distributor parts once a distributor is selected.
void CVexAddLuminaireDatabaseSingleDlg::FillHousings(const std::string& optic,
                                                     const std::string& adjPosition,
                                                     const std::string& nrOfLamps,
                                                     const std::string& lampName, bool keep) {
    // Has to be read before the list is emptied, because the selection goes with the entries.
    const std::string remembered = keep ? CurrentHousing(false) : std::string();
    // A selected distributor may have an empty part that must be matched too. With optic "OP" and
    // no adjustment position selected, a product "OP" with position "15" is left out; with no
    // distributor selected both parts are ignored.
    const bool distributorChosen = CurrentIndex(m_distributorList, false) >= 0;
    const bool compareOptic = distributorChosen || !optic.empty();
    const bool compareAdjustment = distributorChosen || !adjPosition.empty();
    m_housings.DeleteAll();
    m_housingNames.clear();
    for (const CDbLuminaire& p : m_products) {
        if ((compareOptic && p.opticName != optic) ||
            (compareAdjustment && p.adjPosition != adjPosition) ||
            (!nrOfLamps.empty() && p.nrOfLamps != nrOfLamps) ||
            (!lampName.empty() && p.lampName != lampName))
            continue;
        m_housingNames.push_back(p.housingName);
    }
    // Many products share a housing, so the names are reduced to one entry each.
    SortUnique(m_housingNames);
    for (const std::string& name : m_housingNames)
        m_housings.AddTextItem(name);
    FinishList(m_housings, remembered, keep);
}

void CVexAddLuminaireDatabaseSingleDlg::FillDistributors(const std::string& housing,
                                                         const std::string& nrOfLamps,
                                                         const std::string& lampName, bool keep) {
    int index = -1;
    const CString remembered = keep && m_distributorList.GetFirstSel(index)
                                   ? m_distributorList.GetItemText(index)
                                   : CString();
    // The entries point into m_distributors, so they go before the vector is cleared.
    m_distributorList.DeleteAll();
    m_distributors.clear();
    for (const CDbLuminaire& p : m_products) {
        if ((!housing.empty() && p.housingName != housing) ||
            (!nrOfLamps.empty() && p.nrOfLamps != nrOfLamps) ||
            (!lampName.empty() && p.lampName != lampName))
            continue;
        m_distributors.push_back({p.opticName, p.adjPosition});
    }
    // Sorting and removing duplicates must be finished before the addresses are taken below. From
    // then on the vector may not change until the next fill.
    SortUnique(m_distributors);
    // Iterates by reference, because the address of the vector element itself becomes the item
    // data; a loop copy would leave dangling pointers.
    for (SDistributorData& d : m_distributors)
        m_distributorList.AddObjectItem(DistributorText(d), &d);
    FinishList(m_distributorList, remembered, keep);
}

// Narrows by housing and distributor, with the same rule as FillHousings for empty parts of a
// selected distributor.
void CVexAddLuminaireDatabaseSingleDlg::FillLamps(const std::string& housing,
                                                  const std::string& optic,
                                                  const std::string& adjPosition, bool keep) {
    int index = -1;
    const CString remembered =
        keep && m_lamps.GetFirstSel(index) ? m_lamps.GetItemText(index) : CString();
    const bool distributorChosen = CurrentIndex(m_distributorList, false) >= 0;
    const bool compareOptic = distributorChosen || !optic.empty();
    const bool compareAdjustment = distributorChosen || !adjPosition.empty();
    m_lamps.DeleteAll();
    m_lampData.clear();
    for (const CDbLuminaire& p : m_products) {
        if ((!housing.empty() && p.housingName != housing) ||
            (compareOptic && p.opticName != optic) ||
            (compareAdjustment && p.adjPosition != adjPosition))
            continue;
        m_lampData.push_back({p.lampName, p.nrOfLamps});
    }
    // Uses the comparison operators at the top, and again has to precede taking the addresses of
    // the elements.
    SortUnique(m_lampData);
    for (SLampData& lamp : m_lampData)
        m_lamps.AddObjectItem(LampText(lamp.nrOfLamps, lamp.lampName), &lamp);
    FinishList(m_lamps, remembered, keep);
}

// Refills the two lists that were not changed, each restricted by the strict selections in the
// others. The changed list itself keeps all its entries, so the user can move on to another one in
// it.
void CVexAddLuminaireDatabaseSingleDlg::ListChange(int id) {
    // Selections made by the dialog itself arrive while the flag is set and must not start another
    // round of refilling.
    if (m_busy)
        return;
    const COrvListBox& changed = id == kHousings       ? m_housings
                                 : id == kDistributors ? m_distributorList
                                                       : m_lamps;
    // Losing the selection does not widen the other lists again; only the picture and the product
    // state follow.
    if (CurrentIndex(changed, false) >= 0) {
        // The three helpers read the selections when they are called, not when they are created.
        // The second refill therefore sees what the first one left selected.
        const auto fillHousings = [this] {
            const SDistributorData d = CurrentDistributor(false);
            const SLampData l = CurrentLamp(false);
            FillHousings(d.opticName, d.adjPosition, l.nrOfLamps, l.lampName, true);
        };
        const auto fillDistributors = [this] {
            const SLampData l = CurrentLamp(false);
            FillDistributors(CurrentHousing(false), l.nrOfLamps, l.lampName, true);
        };
        const auto fillLamps = [this] {
            const SDistributorData d = CurrentDistributor(false);
            FillLamps(CurrentHousing(false), d.opticName, d.adjPosition, true);
        };
        // After a new housing the distributors are refilled first, and the lamps are then narrowed
        // by the housing and by the distributor still selected.
        if (id == kHousings) {
            fillDistributors();
            fillLamps();
        } else if (id == kDistributors) {
            fillHousings();
            fillLamps();
        } else {
            fillHousings();
            fillDistributors();
        }
    }
    UpdatePicture();
    UpdateProductState();
}

//-----------------------------------------------------------------------------
// The picture
//-----------------------------------------------------------------------------

void CVexAddLuminaireDatabaseSingleDlg::UpdatePicture() {
    // The lamps do not matter for the picture: housing and distributor are enough, an only entry
    // counting as chosen.
    const bool settled =
        CurrentIndex(m_housings, true) >= 0 && CurrentIndex(m_distributorList, true) >= 0;
    std::string pictureCode, areaCode;
    if (!m_products.empty()) {
        const std::string housing = CurrentHousing(true);
        const std::string optic = CurrentDistributor(true).opticName;
        const auto found =
            std::find_if(m_products.begin(), m_products.end(), [&](const CDbLuminaire& p) {
                // The adjustment position is not compared, so the first product with this housing
                // and optic supplies the picture.
                return p.housingName == housing && p.opticName == optic;
            });
        // When nothing matches, the last product still supplies the application area. m_products
        // is known not to be empty here, so back() is valid.
        const CDbLuminaire& product = found != m_products.end() ? *found : m_products.back();
        // Before housing and distributor are settled no picture code is passed on, only the area
        // code.
        pictureCode = settled ? product.pictureCode : std::string();
        areaCode = product.applAreaCode;
    }
    const CProductPicture::SUpdate update =
        m_picture.Update(m_database, settled, pictureCode, areaCode);
    // Any value other than Hidden and Shown leaves the label as it is.
    if (update.text == CProductPicture::EText::Hidden)
        SetControlState(kNoPicture, kStateHidden);
    else if (update.text == CProductPicture::EText::Shown)
        SetControlState(kNoPicture, kStateEnabled);
    if (update.repaint) {
        ++m_pictureRepaints;
        InvalidateControl(kPictureFrame);
    }
}

void CVexAddLuminaireDatabaseSingleDlg::DrawPicture(DRAWITEMSTRUCT* item) {
    m_picture.Draw(item->pDC);
}

// Only the drawing request of the picture frame is answered here, with TRUE to say that it was
// handled. All else goes to the base class.
LRESULT CVexAddLuminaireDatabaseSingleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && static_cast<int>(wParam) == kPictureFrame) {
        DrawPicture(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return CVexAddLuminaireDatabaseDlg::WindowProc(message, wParam, lParam);
}

//-----------------------------------------------------------------------------
// The product, its lamp and its type
//-----------------------------------------------------------------------------

void CVexAddLuminaireDatabaseSingleDlg::UpdateProductState() {
    // Brings everything below the lists in line with them. It runs after each change of family or
    // list selection.
    if (IsDetermined()) {
        // The order matters: the fluxes supply the ballasts, the selected ballast limits the
        // colours, and the type is built from both selections.
        ReadLampFluxes();
        FillBallasts();
        FillColours(GetChosenBallastCode());
        ShowLumType();
        // A product whose data could not be read whole made no type: there
        // is nothing to add or to show.
        const bool made = m_lumType != nullptr;
        SetControlState(kAdd, made ? kStateEnabled : kStateDisabled);
        SetControlState(kDetails, made ? kStateEnabled : kStateDisabled);
        // The default button follows Add, so that Enter does not aim at a disabled button.
        SetDefaultButton(made ? kAdd : IDCANCEL);
        return;
    }
    // No single product is determined, so ballasts, colours, type and its fields are emptied and
    // both buttons disabled.
    m_ballast.ResetContent();
    m_colour.ResetContent();
    SetControlState(kBallast, kStateReadOnly);
    SetControlState(kColour, kStateReadOnly);
    ClearLumType();
    SetControlState(kAdd, kStateDisabled);
    SetControlState(kDetails, kStateDisabled);
    SetDefaultButton(IDCANCEL);
}

// Reads every combination of ballast and colour for the product at once. The ballast and colour
// combos then work from m_lampFluxes, without a query of their own.
void CVexAddLuminaireDatabaseSingleDlg::ReadLampFluxes() {
    m_lampFluxes.clear();
    const std::string housing = CurrentHousing(true);
    const SDistributorData distributor = CurrentDistributor(true);
    const SLampData lamp = CurrentLamp(true);
    CRecSetLampFlux fluxes(m_database, m_brandCode, housing, distributor.opticName,
                           distributor.adjPosition, lamp.nrOfLamps, lamp.lampName);
    for (fluxes.Open(); !fluxes.IsEOF(); fluxes.MoveNext()) {
        const std::string ballast = fluxes.GetBallastCode();
        m_lampFluxes.push_back({ballast, m_database->GetGearText(ballast, m_language),
                                fluxes.GetColourCode(), fluxes.GetLampFlux(),
                                fluxes.IsBallastListed()});
    }
    fluxes.Close();
}

// Lists each ballast text once; the first code met with a text stands for it. The ballast selected
// before is selected again if the new product offers it.
void CVexAddLuminaireDatabaseSingleDlg::FillBallasts() {
    const CString remembered = m_ballast.GetSelText();
    m_ballast.ResetContent();
    m_ballasts.clear();
    for (const SLampFluxData& flux : m_lampFluxes) {
        const bool known =
            std::any_of(m_ballasts.begin(), m_ballasts.end(),
                        [&](const SBallastData& b) { return b.ballastText == flux.ballastText; });
        if (!known)
            m_ballasts.push_back({flux.ballastCode, flux.ballastText});
    }
    std::stable_sort(
        m_ballasts.begin(), m_ballasts.end(),
        [](const SBallastData& a, const SBallastData& b) { return a.ballastText < b.ballastText; });
    // The item data points into m_ballasts, so the vector must be complete and sorted before this
    // loop.
    for (SBallastData& ballast : m_ballasts)
        m_ballast.AddObjectItem(ballast.ballastText, &ballast);
    SelectWished(m_ballast, {std::string(remembered)});
    // With no entry or one there is nothing to choose, so the combo is read-only.
    SetControlState(kBallast, m_ballast.GetCount() < 2 ? kStateReadOnly : kStateEnabled);
}

// Offers the colours that m_lampFluxes holds for this ballast; an empty code lets the colours of
// all ballasts through. The item data is the index into m_colours, since an entry shown empty
// could not be traced back by its text.
void CVexAddLuminaireDatabaseSingleDlg::FillColours(const std::string& ballastCode) {
    const CString remembered = m_colour.GetSelText();
    m_colour.ResetContent();
    m_colours.clear();
    for (const SLampFluxData& flux : m_lampFluxes)
        if (ballastCode.empty() || flux.ballastCode == ballastCode)
            m_colours.push_back(flux.colourCode);
    SortUnique(m_colours);
    // Lamps without a colour show an empty entry.
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colour.AddItem(m_colours[i] == kNoColour ? std::string() : m_colours[i], i);
    // The wishes are tried in order: the colour shown before, the selector's preference, the
    // database's preference. If none was shown before, the selector wishes "840" and the database
    // "830", a combo holding only "827" and "830" selects "830".
    SelectWished(m_colour, {std::string(remembered), m_selector->GetPreferredColour(),
                            m_database->GetPreferredColour()});
    SetControlState(kColour, m_colour.GetCount() < 2 ? kStateReadOnly : kStateEnabled);
}

// The combo shows the ballast text; the code comes from the entry's data. Empty when no ballast is
// selected.
std::string CVexAddLuminaireDatabaseSingleDlg::GetChosenBallastCode() const {
    int index = -1;
    if (!m_ballast.GetSelIndex(index))
        return {};
    const auto* ballast = reinterpret_cast<const SBallastData*>(m_ballast.GetSelItemData());
    return ballast ? ballast->ballastCode : std::string();
}

// Returns the stored code, so for the entry shown empty it gives the "N/A" that ChosenLampFlux
// compares with.
std::string CVexAddLuminaireDatabaseSingleDlg::GetChosenColour() const {
    int index = -1;
    if (!m_colour.GetSelIndex(index))
        return {};
    const DWORD_PTR colour = m_colour.GetSelItemData();
    return colour < m_colours.size() ? m_colours[colour] : std::string();
}

// The result points into m_lampFluxes and is valid only until ReadLampFluxes runs again. It is
// null when no record has both the chosen colour and the chosen ballast.
const SLampFluxData* CVexAddLuminaireDatabaseSingleDlg::ChosenLampFlux() const {
    const std::string colour = GetChosenColour();
    const std::string ballast = GetChosenBallastCode();
    const auto found =
        std::find_if(m_lampFluxes.begin(), m_lampFluxes.end(), [&](const SLampFluxData& flux) {
            return flux.colourCode == colour && flux.ballastCode == ballast;
        });
    return found != m_lampFluxes.end() ? &*found : nullptr;
}

// The fluxes already cover all ballasts of the product, so only the colours and the type are
// renewed.
void CVexAddLuminaireDatabaseSingleDlg::BallastChange() {
    FillColours(GetChosenBallastCode());
    ShowLumType();
}

void CVexAddLuminaireDatabaseSingleDlg::ShowFlux() {
    CBusy busy(m_busy);
    // Emptied first, so that the flux of an earlier choice does not remain when the current one
    // has none.
    m_lampFlux.SetWindowText("");
    if (const SLampFluxData* flux = ChosenLampFlux())
        m_lampFlux.SetFloat(flux->lampFlux);
}

void CVexAddLuminaireDatabaseSingleDlg::BuildLumType() {
    // Dropped at the start, so each early return leaves the dialog without a type and not with
    // that of another product.
    m_lumType.reset();
    const SLampData lamp = CurrentLamp(true);
    // A number of lamps that is not a whole decimal number names no product.
    int32_t lamps = 0;
    if (!ParseDecimalInt(lamp.nrOfLamps, lamps)) {
        ShowMessage(kMessageWarning, kMessageNoProduct);
        return;
    }
    // The ballast-listed flag is part of what names the product, and it comes from the flux record
    // of the chosen ballast and colour; without a record it is 0.
    const SLampFluxData* flux = ChosenLampFlux();
    SProductRead read = ReadProduct({.housingName = CurrentHousing(true),
                                     .distributor = CurrentDistributor(true),
                                     .lampName = lamp.lampName,
                                     .nrOfLamps = lamps,
                                     .ballastCode = GetChosenBallastCode(),
                                     .colourCode = GetChosenColour(),
                                     .ballastListed = flux ? flux->ballastListed : 0});
    if (!read.found) {
        ShowMessage(kMessageWarning, kMessageNoProduct);
        return;
    }
    // May still be null: the product was found but its data could not be read whole.
    // UpdateProductState then keeps Add and Details disabled.
    m_lumType = std::move(read.type);
}

// Builds the type first, then fills the fields that depend on it. Runs for a new product, a new
// ballast and a new colour.
void CVexAddLuminaireDatabaseSingleDlg::ShowLumType() {
    BuildLumType();
    ShowFlux();
    // The texts set below would otherwise be handled as if the user had typed them.
    CBusy busy(m_busy);
    for (COrvNumEdit* factor : {&m_luminaireFactor, &m_lampFactor}) {
        SetControlState(factor == &m_luminaireFactor ? kLuminaireFactor : kLampFactor,
                        kStateEnabled);
        // The factor 1 reads the same in both modes, since its reciprocal is also 1.
        factor->SetFloat(1.0f);
    }
    m_referenceName.SetText(m_lumType ? m_lumType->GetName() : std::string());
    ShowNeeded();
}

// Counterpart of ShowLumType for an undetermined product: the type is freed, the fields are
// emptied and the factors can no longer be edited.
void CVexAddLuminaireDatabaseSingleDlg::ClearLumType() {
    CBusy busy(m_busy);
    m_lumType.reset();
    m_lampFlux.SetWindowText("");
    SetControlState(kLuminaireFactor, kStateReadOnly);
    SetControlState(kLampFactor, kStateReadOnly);
    m_luminaireFactor.SetWindowText("");
    m_lampFactor.SetWindowText("");
    m_referenceName.SetText("");
    m_needed.SetWindowText("");
}

void CVexAddLuminaireDatabaseSingleDlg::ShowNeeded() {
    CBusy busy(m_busy);
    // The selector is asked only with both a type and a room; in all other cases the value 0
    // empties the field.
    const float needed = m_lumType && m_projectHasRoom
                             ? static_cast<float>(m_selector->GetLumTypeValue(*m_lumType))
                             : 0.0f;
    // No estimate (the room has no target illuminance yet) shows nothing.
    if (needed > 0.0f)
        m_needed.SetFloat(needed);
    else
        m_needed.SetWindowText("");
}

// Carries a typed factor into the type at once, so the needed number follows the typing. Without a
// type there is nothing to change.
void CVexAddLuminaireDatabaseSingleDlg::FactorChange(int id) {
    if (m_busy || !m_lumType)
        return;
    COrvNumEdit& edit = id == kLuminaireFactor ? m_luminaireFactor : m_lampFactor;
    // Half-typed or out-of-range input ends here, and the type keeps its last valid factor.
    if (!edit.Validate(FALSE))
        return;
    const float entered = edit.GetFloat();
    // The type stores the direct factor. In reciprocal mode an entered 1.25 is stored as 1 / 1.25
    // = 0.8.
    const float stored = m_reciprocalFactors ? 1.0f / entered : entered;
    if (id == kLuminaireFactor)
        m_lumType->SetFluxFactor2(stored);
    else
        m_lumType->SetFluxFactor1(stored);
    ShowNeeded();
}

//-----------------------------------------------------------------------------
// Reference name, Add and Details
//-----------------------------------------------------------------------------

void CVexAddLuminaireDatabaseSingleDlg::FillReferenceNames() {
    CBusy busy(m_busy);
    // The text is kept aside because emptying a combo box also clears its edit field.
    const CString text = m_referenceName.GetText();
    m_referenceName.ResetContent();
    std::vector<std::string> names;
    m_selector->GetLumTypeNames(names);
    for (const std::string& name : names)
        m_referenceName.AddString(name);
    m_referenceName.SetText(text);
}

void CVexAddLuminaireDatabaseSingleDlg::ReferenceNameTyped() {
    if (m_busy)
        return;
    const std::string text = m_referenceName.GetText();
    // A name that is empty or too long is not taken over, and the type keeps the last one that
    // fitted. CheckName reports the problem when the type is handed over.
    if (m_lumType && NameLengthFits(text))
        m_lumType->SetName(text);
    // Typing makes Add usable again after OnAdd or a name picked from the list has disabled it.
    SetControlState(kAdd, m_lumType ? kStateEnabled : kStateDisabled);
}

// A name must have a fitting length and consist of characters that Windows-1252 contains. If both
// fail, the message about the character is shown, as the more specific one.
bool CVexAddLuminaireDatabaseSingleDlg::CheckName() {
    const std::string name = m_referenceName.GetText();
    const std::optional<char32_t> lacking = FirstCharacterNotInWindows1252(name);
    if (NameLengthFits(name) && !lacking)
        return true;
    if (lacking)
        ShowMessage(kMessageError, kMessageCharacterNotKept, CharacterLabel(*lacking));
    else
        ShowMessage(kMessageWarning, kMessageNameLength, kMaxNameLength);
    FocusControl(kReferenceName);
    return false;
}

// The checks stop at the first failure, so the user deals with one field at a time.
bool CVexAddLuminaireDatabaseSingleDlg::ValidateForHandOver() {
    return m_luminaireFactor.Validate(TRUE) && m_lampFactor.Validate(TRUE) && CheckName();
}

// Needs a type and factors that have passed validation, because reciprocal mode divides by them.
// The name is set here too, since one picked from the list has not yet reached the type.
void CVexAddLuminaireDatabaseSingleDlg::ApplyControls() {
    m_lumType->SetName(m_referenceName.GetText());
    const float luminaire = m_luminaireFactor.GetFloat();
    const float lamp = m_lampFactor.GetFloat();
    m_lumType->SetFluxFactor2(m_reciprocalFactors ? 1.0f / luminaire : luminaire);
    m_lumType->SetFluxFactor1(m_reciprocalFactors ? 1.0f / lamp : lamp);
    ShowNeeded();
}

void CVexAddLuminaireDatabaseSingleDlg::OnAdd() {
    if (!m_lumType)
        return;
    CDbWaitCursor wait(this);
    if (ValidateForHandOver()) {
        const std::string name = m_referenceName.GetText();
        // A name already in use is refused before anything is changed, so the type stays with the
        // dialog and can be added under another name.
        if (m_selector->LumTypeExists(name)) {
            ShowMessage(kMessageWarning, kMessageNameExists);
            FocusControl(kReferenceName);
        } else {
            ApplyControls();
            // The family name has to be read before release gives the type away.
            const std::string selectionText =
                m_lumType->GetLumDat() ? m_lumType->GetLumDat()->GetFamilyName() : std::string();
            m_selector->AddOne(selectionText, m_lumType.release());
            // The selector now owns the added type, so a new one is built for the same product.
            // The entered factors stay in their fields and reach the new type through
            // ApplyControls.
            BuildLumType();
            // Lets the list of names include the one just added; the text in the field is kept.
            FillReferenceNames();
        }
    }
    // Applies after a refused attempt as well as after a successful one. Add comes back when a
    // name is typed or the product state is updated.
    SetControlState(kAdd, kStateDisabled);
}

// The controls are applied first so that the details show the current name and factors. The type
// is lent by reference and stays owned by the dialog.
void CVexAddLuminaireDatabaseSingleDlg::OnDetails() {
    if (!m_lumType || !ValidateForHandOver())
        return;
    ApplyControls();
    m_selector->ShowDetails(*m_lumType);
}

// Sorts notifications by control id (low word) and code (high word). Handlers that query the
// database run under the guard. Picking a reference name disables Add, because the listed names
// come from the selector and are already taken. Family changes go to the base class.
BOOL CVexAddLuminaireDatabaseSingleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const bool list = id == kHousings || id == kDistributors || id == kLamps;
    const bool factor = id == kLuminaireFactor || id == kLampFactor;
    if (list && code == LBN_SELCHANGE)
        Guarded([this, id] { ListChange(id); });
    else if (id == kBallast && code == CBN_SELCHANGE)
        Guarded([this] { BallastChange(); });
    else if (id == kColour && code == CBN_SELCHANGE)
        Guarded([this] { ShowLumType(); });
    else if (factor && code == EN_CHANGE)
        FactorChange(id);
    else if (id == kReferenceName && code == CBN_EDITCHANGE)
        ReferenceNameTyped();
    else if (id == kReferenceName && code == CBN_SELCHANGE)
        SetControlState(kAdd, kStateDisabled);
    else if (id == kReset && code == BN_CLICKED)
        Guarded([this] { OnFamilyChange(); });
    else if (id == kAdd && code == BN_CLICKED)
        Guarded([this] { OnAdd(); });
    else if (id == kDetails && code == BN_CLICKED)
        Guarded([this] { OnDetails(); });
    else
        return CVexAddLuminaireDatabaseDlg::OnCommand(wParam, lParam);
    return TRUE;
}

void CVexAddLuminaireDatabaseSingleDlg::OnDestroy() {
    // The entries point into the vectors below, so the lists are emptied before the vectors. The
    // base class comes last and then clears its family data.
    m_housings.DeleteAll();
    m_distributorList.DeleteAll();
    m_lamps.DeleteAll();
    m_products.clear();
    m_distributors.clear();
    m_lampData.clear();
    m_lampFluxes.clear();
    CVexAddLuminaireDatabaseDlg::OnDestroy();
}
