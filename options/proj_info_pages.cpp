//-----------------------------------------------------------------------------
// The pages of the project information sheet.
//-----------------------------------------------------------------------------
#include "options/proj_info_pages.h"

#include <ctime>

#include "model/proj_info.h"
#include "options/proj_info_sheet.h"

IMPLEMENT_DYNAMIC(CProjInfoGeneralPage, COrvPropertyPage)
IMPLEMENT_DYNAMIC(CProjInfoCustomerPage, COrvPropertyPage)
IMPLEMENT_DYNAMIC(CProjInfoCompanyPage, COrvPropertyPage)

namespace {

// The project page.
constexpr UINT kGeneralTemplate = 11000;
constexpr int kGeneralCaption = 101;
// Controls are bound by these numbers in DoDataExchange. The code edit shares 11000 with the
// dialog template above, which does no harm because Windows looks up templates and controls
// separately.
constexpr int kName = 11003, kSubname = 11005, kCode = 11000, kDesigner = 11002;
// Pairs of control number and text number, put on the page by OnInitDialog. The entry for 11006 is
// the button that the class calls kUpdateDate, so the two numbers must change together.
constexpr int kGeneralTexts[][2] = {{11010, 878}, {11012, 104}, {11007, 105}, {11008, 106},
                                    {11006, 713}, {11011, 107}, {11009, 112}};
// Remarks: 620 characters in at most 10 lines of 60.
constexpr int kRemarksChars = 620, kRemarksLineChars = 60, kRemarksLines = 10;
// Ample room for the date, which takes ten characters for a four-digit year, as in 05-03-2024.
constexpr int kDateChars = 64;

// The customer page.
constexpr UINT kCustomerTemplate = 11003;
constexpr int kCustomerCaption = 108;
constexpr int kCustomerName = 11044, kCustomerCode = 11043, kRepresentative = 11045;
constexpr int kCustomerTexts[][2] = {{11047, 109}, {11046, 110}, {11048, 1951}};

// The company page.
constexpr UINT kCompanyTemplate = 11001;
constexpr int kCompanyCaption = 116;
// Filled by position: the order must follow the members of CompanyEditIds, whose second member
// takes the inner group of five numbers.
constexpr CompanyEditIds kCompanyIds = {
    11018, {11015, 11013, 11019, 11022, 11014}, 11016, 11020, 11017, 11021};
// The entry for 11023 labels the browse button, which the class names kBrowse.
constexpr int kCompanyTexts[][2] = {{11027, 856}, {11024, 118}, {11025, 125}, {11028, 122},
                                    {11026, 123}, {11029, 124}, {11023, 126}};

// Compares calendar days in local time, not elapsed seconds. 23:59 and 00:01 are two minutes apart
// but fall on different days, while 00:01 and 23:59 of one date count as the same day.
bool SameDay(int64_t a, int64_t b) {
    const std::time_t ta = static_cast<std::time_t>(a), tb = static_cast<std::time_t>(b);
    std::tm da{}, db{};
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    return da.tm_year == db.tm_year && da.tm_mon == db.tm_mon && da.tm_mday == db.tm_mday;
}

} // namespace

// Stores the pointer without reading through it; the record is first read in OnInitDialog.
CProjInfoGeneralPage::CProjInfoGeneralPage(CProjInfo* info, int dateFormat)
    : COrvPropertyPage(kGeneralTemplate, kGeneralCaption), m_info(info), m_dateFormat(dateFormat) {}

// Ties the edits to their controls and moves no text. OnInitDialog fills them and OnKillActive
// reads them back.
void CProjInfoGeneralPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kName, m_name);
    DDX_Control(dx, kSubname, m_subname);
    DDX_Control(dx, kCode, m_code);
    DDX_Control(dx, kDate, m_date);
    DDX_Control(dx, kRemarks, m_remarks);
    DDX_Control(dx, kDesigner, m_designer);
}

// The limits are set before the texts, so each edit has its rules when its first value arrives.
// The date goes in already formatted and is never parsed back.
BOOL CProjInfoGeneralPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kGeneralTexts)
        SetControlText(text[0], text[1]);
    m_name.SetLimits(kProjInfoTextLength, TRUE);
    m_subname.SetLimits(kProjInfoTextLength, TRUE);
    m_code.SetLimits(kProjInfoCodeLength, TRUE);
    m_date.SetLimits(kDateChars, TRUE);
    m_remarks.SetMultiLine(kRemarksChars, kRemarksLineChars, kRemarksLines, TRUE);
    m_designer.SetLimits(kProjInfoTextLength, TRUE);
    m_name.SetText(m_info->GetName());
    m_subname.SetText(m_info->GetSubname());
    m_code.SetText(m_info->GetCode());
    m_date.SetText(FormatProjectDate(m_info->GetDate(), m_dateFormat));
    m_remarks.SetText(m_info->GetRemarks());
    m_designer.SetText(m_info->GetDesigner());
    // When the stored date is already today, the button would change nothing a user can see, so it
    // starts in the same state 2 that a click leaves it in.
    if (SameDay(m_info->GetDate(), std::time(nullptr)))
        SetControlState(kUpdateDate, 2);
    return TRUE;
}

// A click writes the new date to the record at once, unlike the edits, which wait for
// OnKillActive. Other commands and other notifications go on to the base class.
BOOL CProjInfoGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kUpdateDate && HIWORD(wParam) == BN_CLICKED) {
        m_info->SetDate(std::time(nullptr));
        // The text is made from the date just stored, so the display and the record agree.
        m_date.SetText(FormatProjectDate(m_info->GetDate(), m_dateFormat));
        SetControlState(kUpdateDate, 2);
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// Validates the five edits before the first setter runs, so a refusal leaves the record's texts as
// they were. The date edit is not in the list because the date reaches the record through the
// update button.
BOOL CProjInfoGeneralPage::OnKillActive() {
    for (COrvTxtEdit* edit : {&m_name, &m_subname, &m_code, &m_designer, &m_remarks})
        if (!edit->Validate(TRUE))
            return FALSE;
    m_info->SetName(m_name.GetWindowText());
    m_info->SetSubname(m_subname.GetWindowText());
    m_info->SetCode(m_code.GetWindowText());
    m_info->SetDesigner(m_designer.GetWindowText());
    m_info->SetRemarks(m_remarks.GetWindowText());
    return TRUE;
}

CProjInfoCustomerPage::CProjInfoCustomerPage(CProjInfo* info)
    : COrvPropertyPage(kCustomerTemplate, kCustomerCaption), m_info(info) {}

void CProjInfoCustomerPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kCustomerName, m_name);
    DDX_Control(dx, kCustomerCode, m_code);
    DDX_Control(dx, kRepresentative, m_representative);
}

// Follows the same order as the project page: labels, limits, then the record's values. The
// customer code has a length limit of its own.
BOOL CProjInfoCustomerPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kCustomerTexts)
        SetControlText(text[0], text[1]);
    m_name.SetLimits(kProjInfoTextLength, TRUE);
    m_code.SetLimits(kProjInfoCustomerCodeLength, TRUE);
    m_representative.SetLimits(kProjInfoTextLength, TRUE);
    m_name.SetText(m_info->GetCustomerName());
    m_code.SetText(m_info->GetCustomerCode());
    m_representative.SetText(m_info->GetCustomerRepresentative());
    return TRUE;
}

// All three edits must pass before one of them is stored; returning FALSE keeps the user on this
// page.
BOOL CProjInfoCustomerPage::OnKillActive() {
    for (COrvTxtEdit* edit : {&m_name, &m_code, &m_representative})
        if (!edit->Validate(TRUE))
            return FALSE;
    m_info->SetCustomerName(m_name.GetWindowText());
    m_info->SetCustomerCode(m_code.GetWindowText());
    m_info->SetCustomerRepresentative(m_representative.GetWindowText());
    return TRUE;
}

// Takes its own copy of the folder, so the caller's string need not outlive the constructor.
CProjInfoCompanyPage::CProjInfoCompanyPage(CProjInfo* info, const std::string& vignetteFolder)
    : COrvPropertyPage(kCompanyTemplate, kCompanyCaption), m_info(info),
      m_vignetteFolder(vignetteFolder) {}

// The company edits are bound as a group; the later steps on this page go through m_edits and not
// through single controls.
void CProjInfoCompanyPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    m_edits.Attach(dx, kCompanyIds);
}

BOOL CProjInfoCompanyPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kCompanyTexts)
        SetControlText(text[0], text[1]);
    m_edits.SetLimits();
    m_edits.Show(m_info->GetCompany());
    return TRUE;
}

// The browse is given the edits and not the record. m_info therefore keeps its old company until
// OnKillActive reads the edits, so a loaded company passes the same validation as a typed one.
BOOL CProjInfoCompanyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kBrowse && HIWORD(wParam) == BN_CLICKED) {
        LoadCompanyRecord(this, m_vignetteFolder, m_edits);
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

BOOL CProjInfoCompanyPage::OnKillActive() {
    if (!m_edits.Validate())
        return FALSE;
    // Replaces the company as a whole with what the edits hold, and runs after they have all
    // passed.
    m_info->SetCompany(m_edits.Read());
    return TRUE;
}
