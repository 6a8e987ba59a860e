//-----------------------------------------------------------------------------
// The add-many-products dialog.
//-----------------------------------------------------------------------------
#include "selection/add_luminaire_database_multi_dlg.h"

#include <algorithm>
#include <optional>

#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/message_format.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/product_list_recordsets.h"
#include "luminaire_db/selection_recordsets.h"
#include "selection/lum_type_selector.h"

namespace {

// Fills a chain of controls from database queries, each stage querying with what the stage before
// has selected: family, ballasts, colours, then products. The product records become candidates
// with three selection flags, and the housing, distributor and lamp lists only set or clear those
// flags. The list of selected products and the Add run both read the flags, so a list change needs
// no new query. Types made by Add wait in a list of raw pointers that this dialog must empty
// itself. A database error ends in Reset, which leaves only Close usable.
constexpr int kTextCaption = 2584;
constexpr int kTextSelectedCount = 2580;
constexpr int kTextAllFamilyNames = 2586;
constexpr int kTextAllFamiliesFlat = 2587;
constexpr int kTextAllFamilyCodes = 2588;
constexpr int kTextAdding = 2613;
constexpr int kTextReady = 2598;
// The ballast code of no chosen ballast.
constexpr const char* kNoBallast = "X";

// Inserts the value at its sorted place unless it is there already.
template <typename T, typename Less>
void InsertSorted(std::vector<T>& values, const T& value, Less less) {
    // lower_bound finds the first element not less than the value, so the vector must already be
    // sorted by the same comparison.
    const auto at = std::lower_bound(values.begin(), values.end(), value, less);
    // When the value is not less than that element either, the two are equal and nothing is
    // inserted. This keeps the vector free of duplicates.
    if (at == values.end() || less(value, *at))
        values.insert(at, value);
}

// Strips leading blanks only. A text of nothing but blanks becomes empty, which lets
// FillSelectedList treat a blank colour code as no colour.
std::string TrimLeft(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

// The ballast comes from the caller because a candidate does not store one: all candidates were
// queried for the single ballast chosen in the combo.
SProductChoice CVexAddDbaseLuminaires::Choice(const std::string& ballastCode) const {
    return {.housingName = housingName,
            .distributor = {opticName, adjPosition},
            .lampName = lampName,
            .nrOfLamps = nrOfLamps,
            .ballastCode = ballastCode,
            .colourCode = colourCode,
            .ballastListed = ballastListed};
}

// The ballast-listed flag and the selection flags are left out of the comparison too. FillProducts
// uses this to recognise neighbouring records that differ only in such details.
bool CVexAddDbaseLuminaires::SameProduct(const CVexAddDbaseLuminaires& other) const {
    return housingName == other.housingName && opticName == other.opticName &&
           adjPosition == other.adjPosition && lampName == other.lampName &&
           nrOfLamps == other.nrOfLamps;
}

// The selector is read during construction, so it must not be null. The preferred colour is copied
// once, and a later change in the selector does not reach an open dialog.
CVexAddLuminaireDatabaseMultiDlg::CVexAddLuminaireDatabaseMultiDlg(
    COrvDatabase* database, const std::string& brandCode,
    const std::vector<std::string>& applicationAreas, CWnd* parent,
    CVexLuminaireTypeSelector* selector)
    : CVexAddLuminaireDatabaseDlg(kTemplateId,
                                  {kFamilyName, kFamilyCode, kFamilyNameLabel, kTextAllFamilyNames,
                                   kTextAllFamiliesFlat, kTextAllFamilyCodes},
                                  database, brandCode, applicationAreas, parent, selector),
      m_preferredColour(selector->GetPreferredColour()) {}

// The list holds raw pointers, so types still in it when an exception other than a database error
// left OnAdd are deleted here.
CVexAddLuminaireDatabaseMultiDlg::~CVexAddLuminaireDatabaseMultiDlg() {
    FreeNewTypes();
}

// The failed handler may have left combos and lists half filled, so they are all emptied and not
// kept for further use.
void CVexAddLuminaireDatabaseMultiDlg::OnDatabaseError() {
    ShowMessage(kMessageWarning, kMessageDatabaseCannotOpen);
    Reset();
}

void CVexAddLuminaireDatabaseMultiDlg::DoDataExchange(CDataExchange* dx) {
    CVexAddLuminaireDatabaseDlg::DoDataExchange(dx);
    DDX_Control(dx, kBallast, m_ballast);
    DDX_Control(dx, kColour, m_colour);
    DDX_Control(dx, kHousings, m_housingList);
    DDX_Control(dx, kDistributors, m_distributorList);
    DDX_Control(dx, kLamps, m_lampList);
    DDX_Control(dx, kSelected, m_selectedList);
    DDX_Control(dx, kProgress, m_progress);
}

BOOL CVexAddLuminaireDatabaseMultiDlg::OnInitDialog() {
    // The base call comes first because the lines below already work with the control members,
    // which must be attached to their windows by then.
    CVexAddLuminaireDatabaseDlg::OnInitDialog();
    SetCaption(kTextCaption);
    // Pairs of control id and text id.
    static const int kTexts[][2] = {{46026, 2579}, {46027, 2585},   {46024, 2590}, {46030, 2582},
                                    {46014, 2597}, {46028, 2591},   {46025, 2596}, {46029, 2583},
                                    {46032, 2581}, {46019, 2589},   {46021, 2599}, {46020, 2593},
                                    {46022, 2594}, {IDCANCEL, 2614}};
    for (const auto& [id, text] : kTexts)
        SetControlText(id, text);
    GetDlgItem(kSelectedLabel)->SetWindowText(FormatMessageText(GetText(kTextSelectedCount), {0}));
    m_selectedList.SetColumnPosition(0.5f);
    ShowFamilies();
    // States are set from the counts after the families are shown, so a combo without entries
    // starts disabled.
    SetStateByCount(kBallast, m_ballast.GetCount());
    SetStateByCount(kColour, m_colour.GetCount());
    return TRUE;
}

// An empty combo is disabled, a combo with one entry is read-only because there is nothing to
// choose, and two or more entries enable it.
void CVexAddLuminaireDatabaseMultiDlg::SetStateByCount(int id, int count) {
    SetControlState(id, count == 0 ? kStateDisabled : count == 1 ? kStateReadOnly : kStateEnabled);
}

// The combo shows gear texts, so the code is found through the item data, an index into
// m_ballastCodes. An index outside the vector is answered like no selection.
std::string CVexAddLuminaireDatabaseMultiDlg::ChosenBallastCode() const {
    int index = -1;
    if (!m_ballast.GetSelIndex(index))
        return kNoBallast;
    const DWORD_PTR value = m_ballast.GetSelItemData();
    return value < m_ballastCodes.size() ? m_ballastCodes[value] : std::string(kNoBallast);
}

std::string CVexAddLuminaireDatabaseMultiDlg::ChosenColour() const {
    int index = -1;
    return m_colour.GetSelIndex(index) ? m_colour.GetSelText() : std::string();
}

// First stage of the chain. Without a family both the ballasts and the colours end up empty.
void CVexAddLuminaireDatabaseMultiDlg::FillBallasts() {
    CDbWaitCursor wait(this);
    m_ballast.ResetContent();
    m_ballastCodes.clear();
    const SFamilyChoice family = ChosenFamily();
    if (!family.IsNone()) {
        CRecSetBallast ballasts(m_database, m_brandCode, family.name, family.code);
        for (ballasts.Open(); !ballasts.IsEOF(); ballasts.MoveNext()) {
            const std::string gear = ballasts.GetGearCode();
            // The item data is the vector's size before the push, so the first entry gets 0 and
            // the second 1. Adding the code before the item would shift each index by one.
            m_ballast.AddItem(m_database->GetGearText(gear, m_language), m_ballastCodes.size());
            m_ballastCodes.push_back(gear);
        }
        ballasts.Close();
        if (m_ballast.GetCount() > 0)
            m_ballast.SetCurSel(0);
    }
    SetStateByCount(kBallast, m_ballast.GetCount());
    // Selecting an entry from code sends no CBN_SELCHANGE, so the next stage has to be called
    // directly.
    FillColours();
}

// Second stage: the colours offered for the family together with the ballast now selected, so the
// ballast combo must be settled before this runs.
void CVexAddLuminaireDatabaseMultiDlg::FillColours() {
    CDbWaitCursor wait(this);
    m_colour.ResetContent();
    const SFamilyChoice family = ChosenFamily();
    if (family.IsNone())
        return;
    CRecSetColour colours(m_database, m_brandCode, family.name, family.code, ChosenBallastCode());
    // The marker for lamps without a colour is not offered as a choice. If no other colour exists
    // the combo stays empty and ChosenColour returns an empty string.
    for (colours.OpenDefault(); !colours.IsEOF(); colours.MoveNext())
        if (colours.GetColourCode() != kNoColour)
            m_colour.AddString(colours.GetColourCode());
    // The preferred colour is only a wish: when the combo does not hold it, its first entry is
    // selected.
    SelectWished(m_colour, {m_preferredColour});
    colours.Close();
    SetStateByCount(kColour, m_colour.GetCount());
    // Comes last because the products are matched against the colour selected above.
    FillProducts();
}

// Last stage. Reads the product records once, reduces each run of neighbouring records of one
// product to its candidates, then refills the three lists with everything selected. It relies on
// the query delivering the records of one product next to each other.
void CVexAddLuminaireDatabaseMultiDlg::FillProducts() {
    CDbWaitCursor wait(this);
    m_candidates.clear();
    m_housingNames.clear();
    m_distributors.clear();
    m_lamps.clear();
    const std::string colour = ChosenColour();
    const SFamilyChoice family = ChosenFamily();
    CRecSetLuminaires products(m_database, m_brandCode, family.name, family.code,
                               ChosenBallastCode());
    // The runs of records of one product: the first record of a run stands
    // in when none of the run has the chosen colour.
    std::unique_ptr<CVexAddDbaseLuminaires> head;
    // Tells whether the current run has already given a candidate with the chosen colour. With
    // "830" chosen, records H1/827, H1/830, H2/827 give the candidates H1/830 and H2/827: H1 has a
    // match, while H2 falls back to its head.
    bool taken = false;
    for (products.OpenDefault(); !products.IsEOF(); products.MoveNext()) {
        auto candidate = std::make_unique<CVexAddDbaseLuminaires>();
        products.GetValues(candidate->housingName, candidate->opticName, candidate->adjPosition,
                           candidate->nrOfLamps, candidate->lampName, candidate->colourCode,
                           candidate->ballastListed);
        // The list values are collected from every record, before the colour is looked at. Each
        // run leaves at least one candidate, so no list entry is without a candidate behind it.
        InsertSorted(m_housingNames, candidate->housingName, std::less<std::string>());
        InsertSorted(m_distributors, SDistributorData{candidate->opticName, candidate->adjPosition},
                     std::less<SDistributorData>());
        // Lamps are ordered by their number as an integer, so 2 comes before 10, and by name
        // within the same number.
        InsertSorted(m_lamps, SLampCount{candidate->lampName, candidate->nrOfLamps},
                     [](const SLampCount& a, const SLampCount& b) {
                         return a.nrOfLamps != b.nrOfLamps ? a.nrOfLamps < b.nrOfLamps
                                                           : a.lampName < b.lampName;
                     });
        if (head && head->SameProduct(*candidate)) {
            // A further record of the run counts only if it has the chosen colour; otherwise it is
            // dropped, because the head already stands for the product.
            if (candidate->colourCode == colour) {
                m_candidates.push_back(std::move(candidate));
                taken = true;
            }
            continue;
        }
        // A new product begins, so the finished run hands over its head if no record matched. This
        // must happen before head is replaced below.
        if (head && !taken)
            m_candidates.push_back(std::move(head));
        // The head of a new run, also compared with itself.
        head = std::make_unique<CVexAddDbaseLuminaires>(*candidate);
        taken = false;
        if (candidate->colourCode == colour) {
            m_candidates.push_back(std::move(candidate));
            taken = true;
        }
    }
    // The loop closes a run only when the next one begins, so the last run is closed here. With no
    // records head is null and nothing is added.
    if (head && !taken)
        m_candidates.push_back(std::move(head));
    products.Close();

    m_housingList.DeleteAll();
    m_distributorList.DeleteAll();
    m_lampList.DeleteAll();
    for (const std::string& housing : m_housingNames)
        m_housingList.SelectItem(m_housingList.AddTextItem(housing), TRUE, FALSE);
    for (size_t i = 0; i < m_distributors.size(); ++i) {
        const std::string text = DistributorText(m_distributors[i]);
        // The item data is an index into m_distributors, so that vector must stay unchanged while
        // the list shows these entries. The lamp list depends on m_lamps in the same way.
        m_distributorList.SelectItem(m_distributorList.AddIntItem(text, static_cast<int>(i)), TRUE,
                                     FALSE);
    }
    for (size_t i = 0; i < m_lamps.size(); ++i)
        m_lampList.SelectItem(m_lampList.AddIntItem(LampText(std::to_string(m_lamps[i].nrOfLamps),
                                                             m_lamps[i].lampName),
                                                    static_cast<int>(i)),
                              TRUE, FALSE);
    // New candidates start with all three flags at 0. Without these calls none would count as
    // selected although the lists show everything selected.
    ApplySelection(kHousings);
    ApplySelection(kDistributors);
    ApplySelection(kLamps);
    FillSelectedList();
}

// Any id other than the housings or distributors gives the lamp list, so callers must pass one of
// the three list ids.
COrvListBox& CVexAddLuminaireDatabaseMultiDlg::ListOf(int listId) {
    return listId == kHousings       ? m_housingList
           : listId == kDistributors ? m_distributorList
                                     : m_lampList;
}

// Copies the selection of one list into the matching flag of each candidate. Unselected entries
// write 0, so a deselection takes effect as well; the flags of the other two lists stay untouched.
void CVexAddLuminaireDatabaseMultiDlg::ApplySelection(int listId) {
    COrvListBox& list = ListOf(listId);
    for (int i = 0; i < list.GetCount(); ++i) {
        // GetSel is compared with 0 so that a negative error result counts as not selected.
        const int selected = list.GetSel(i) > 0 ? 1 : 0;
        for (const auto& c : m_candidates) {
            if (listId == kHousings) {
                // Housing entries are matched by their text, while the other two lists are matched
                // through the index in their item data.
                if (c->housingName == std::string(list.GetItemText(i)))
                    c->housingSelected = selected;
            } else if (listId == kDistributors) {
                const SDistributorData& d = m_distributors.at(list.GetItemData(i));
                if (c->opticName == d.opticName && c->adjPosition == d.adjPosition)
                    c->distributorSelected = selected;
            } else {
                const SLampCount& l = m_lamps.at(list.GetItemData(i));
                if (c->lampName == l.lampName && c->nrOfLamps == l.nrOfLamps)
                    c->lampSelected = selected;
            }
        }
    }
}

// A line reads like "H1 OP 15", a tab, then "2 x T16/830". A product without optic and adjustment
// position shows the housing alone before the tab.
void CVexAddLuminaireDatabaseMultiDlg::FillSelectedList() {
    m_selectedList.DeleteAll();
    int count = 0;
    for (const auto& c : m_candidates) {
        if (!c->IsSelected())
            continue;
        std::string text = c->housingName;
        if (!(c->opticName == kNoOptic && c->adjPosition.empty()))
            text += " " + c->opticName + " " + c->adjPosition;
        text += "\t" + LampText(std::to_string(c->nrOfLamps), c->lampName);
        // The trimmed text only decides whether there is a colour to show; the code is appended as
        // it is stored, blanks included.
        const std::string colour = TrimLeft(c->colourCode);
        if (!colour.empty() && colour != kNoColour)
            text += "/" + c->colourCode;
        m_selectedList.AddTextItem(text);
        ++count;
    }
    GetDlgItem(kSelectedLabel)
        ->SetWindowText(FormatMessageText(GetText(kTextSelectedCount), {count}));
}

void CVexAddLuminaireDatabaseMultiDlg::SelectionChange(int listId) {
    ApplySelection(listId);
    FillSelectedList();
}

// Turns each entry over and then applies the result once for the whole list, so the candidates and
// the selected list are not rebuilt per entry.
void CVexAddLuminaireDatabaseMultiDlg::Invert(int listId) {
    COrvListBox& list = ListOf(listId);
    for (int i = 0; i < list.GetCount(); ++i)
        list.SelectItem(i, list.GetSel(i) > 0 ? FALSE : TRUE, FALSE);
    SelectionChange(listId);
}

// RemoveAt hands back the pointer it takes out, which is then deleted. The list is empty
// afterwards, so calling this again does nothing.
void CVexAddLuminaireDatabaseMultiDlg::FreeNewTypes() {
    while (!m_newTypes.IsEmpty())
        delete m_newTypes.RemoveAt(0);
}

std::string CVexAddLuminaireDatabaseMultiDlg::MakeSelectedTypes() {
    const std::string ballast = ChosenBallastCode();
    // The optional keeps "no product found yet" apart from a found product whose family name is
    // empty; the latter also settles the name.
    std::optional<std::string> familyName;
    int position = 0;
    for (const auto& c : m_candidates) {
        if (c->IsSelected()) {
            SProductRead read = ReadProduct(c->Choice(ballast));
            if (!read.found)
                ShowMessage(kMessageWarning, kMessageNoProductForHousing, c->housingName);
            else if (!familyName)
                familyName = read.familyName;
            // A product can be found and still have no type when its data could not be read whole.
            // It is then left out without a message. Otherwise ownership passes to the raw list.
            if (read.type)
                m_newTypes.Add(read.type.release());
        }
        // Steps for unselected candidates too, because the range is the number of all candidates:
        // with 5 candidates and 2 selected the bar still ends at 5.
        m_progress.SetPos(++position);
    }
    return familyName.value_or(std::string());
}

// Catches the database error itself instead of running under the guard, because the types already
// made must be freed before the dialog is reset.
void CVexAddLuminaireDatabaseMultiDlg::OnAdd() {
    CDbWaitCursor wait(this);
    GetDlgItem(kStatus)->SetWindowText(GetText(kTextAdding));
    SetControlState(kAdd, kStateDisabled);
    SetControlState(IDCANCEL, kStateDisabled);
    m_progressRange = static_cast<int>(m_candidates.size());
    m_progress.SetRange32(0, m_progressRange);
    m_progress.SetPos(0);
    std::string familyName;
    try {
        familyName = MakeSelectedTypes();
    } catch (const CDaoException&) {
        // The types made before the error are not handed over.
        FreeNewTypes();
        ShowMessage(kMessageWarning, kMessageDatabaseCannotOpen);
        // Reset makes Close usable again, which was disabled at the start of the run.
        Reset();
        return;
    }
    m_selector->AddSelected(familyName, m_newTypes);
    // Whatever the selector leaves in the list is deleted here, so it must take out any type it
    // means to keep.
    FreeNewTypes();
    m_progress.SetPos(0);
    GetDlgItem(kStatus)->SetWindowText(GetText(kTextReady));
    SetControlState(kAdd, kStateEnabled);
    SetControlState(IDCANCEL, kStateEnabled);
    FocusControl(kAdd);
}

void CVexAddLuminaireDatabaseMultiDlg::EmptyAll() {
    EmptyFamilyCombos();
    m_ballast.ResetContent();
    m_ballastCodes.clear();
    m_colour.ResetContent();
    m_housingList.DeleteAll();
    m_distributorList.DeleteAll();
    m_lampList.DeleteAll();
    m_selectedList.DeleteAll();
    m_candidates.clear();
}

// Also runs after a failed Add, so it cannot assume that Close is enabled.
void CVexAddLuminaireDatabaseMultiDlg::Reset() {
    EmptyAll();
    for (int id :
         {kFamilyCode, kFamilyName, kInvertHousings, kInvertDistributors, kInvertLamps, kAdd})
        SetControlState(id, kStateDisabled);
    SetControlState(IDCANCEL, kStateEnabled);
    // Focus and default button move to Close because the controls disabled above can no longer
    // serve.
    FocusControl(IDCANCEL);
    SetDefaultButton(IDCANCEL);
}

// The low word of wParam is the control id and the high word the notification. Only the ballast
// and colour handlers need the guard here: the list handlers work in memory and OnAdd handles its
// own database error. Family changes fall through to the base class.
BOOL CVexAddLuminaireDatabaseMultiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const bool list = id == kHousings || id == kDistributors || id == kLamps;
    const bool invert = id == kInvertHousings || id == kInvertDistributors || id == kInvertLamps;
    if (id == kBallast && code == CBN_SELCHANGE)
        Guarded([this] { FillColours(); });
    else if (id == kColour && code == CBN_SELCHANGE)
        Guarded([this] { FillProducts(); });
    else if (list && code == LBN_SELCHANGE)
        SelectionChange(id);
    else if (invert && code == BN_CLICKED)
        Invert(id == kInvertHousings       ? kHousings
               : id == kInvertDistributors ? kDistributors
                                           : kLamps);
    else if (id == kAdd && code == BN_CLICKED)
        OnAdd();
    else
        return CVexAddLuminaireDatabaseDlg::OnCommand(wParam, lParam);
    return TRUE;
}

void CVexAddLuminaireDatabaseMultiDlg::OnFamilyChange() {
    FillBallasts();
}

// The controls are emptied before the base class handles the destruction, while their windows
// still exist.
void CVexAddLuminaireDatabaseMultiDlg::OnDestroy() {
    EmptyAll();
    CVexAddLuminaireDatabaseDlg::OnDestroy();
}
