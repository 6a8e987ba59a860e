// The description page of the luminaire details sheet.
#include "edit_room_lum/lum_description_page.h"

#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/string_printf.h"
#include "edit_room_lum/lum_details_mode.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_type.h"

namespace {

// Control ids of the page's template.
enum : int {
    kName = 7061,
    kLumFactor = 7058,
    kLampFactor = 7057,
    kHousing = 7055,
    kOptic = 7052,
    kCode = 7059,
    kBrand = 7050,
    kFamily = 7053,
    kApplication = 7048,
    kWattage = 7063,
    kVoltage = 7062,
    kLampName = 7056,
    kColour = 7051,
    kGear = 7049,
    kNrLamps = 7060,
    kFlux = 7054,
};

// Labels and their dialog texts.
constexpr int kLabels[][2] = {{7064, 315}, {7066, 327}, {7065, 328}, {7080, 316}, {7074, 312},
                              {7071, 313}, {7078, 319}, {7069, 951}, {7072, 317}, {7067, 952},
                              {7085, 953}, {7081, 329}, {7084, 954}, {7082, 330}, {7075, 955},
                              {7070, 956}, {7068, 957}, {7079, 310}, {7073, 314}, {7083, 958}};

constexpr int kNameExistsMessage = 260;

// Whether the number in the edit was typed: its text is no longer the one
// the page opened with.
bool Typed(COrvNumEdit& edit, const CString& shown) {
    return edit.GetNumberText() != shown;
}

} // namespace

// The page borrows the type and edits it in place, so the type must outlive the page and must not
// be null: its name is read right here. The list of types may be null, in which case OnKillActive
// skips the uniqueness check. The opening name is remembered so that keeping it is never taken for
// a duplicate.
CLumDescriptionPage::CLumDescriptionPage(CLumType* type, int mode, const CListLumType* types,
                                         bool reciprocal)
    : COrvPropertyPage(7003, 959), m_type(type), m_mode(mode), m_types(types),
      m_reciprocal(reciprocal), m_startName(type->GetName()) {}

void CLumDescriptionPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    const struct {
        int id;
        CWnd* edit;
    } edits[] = {{kName, &m_name},       {kLumFactor, &m_lumFactor}, {kLampFactor, &m_lampFactor},
                 {kHousing, &m_housing}, {kOptic, &m_optic},         {kCode, &m_code},
                 {kBrand, &m_brand},     {kFamily, &m_family},       {kApplication, &m_application},
                 {kWattage, &m_wattage}, {kVoltage, &m_voltage},     {kLampName, &m_lampName},
                 {kColour, &m_colour},   {kGear, &m_gear},           {kNrLamps, &m_nrLamps},
                 {kFlux, &m_flux}};
    // Binds each edit member to its control. OnInitDialog sets limits and texts through these
    // members, so an edit added to the page needs a row in this table as well.
    for (const auto& e : edits)
        DDX_Control(dx, e.id, *e.edit);
}

BOOL CLumDescriptionPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& label : kLabels)
        SetControlText(label[0], label[1]);
    // Two captions depend on the presentation, because the factor edits hold 1/factor when
    // m_reciprocal is set.
    SetControlText(7077, m_reciprocal ? 1463 : 949);
    SetControlText(7076, m_reciprocal ? 1464 : 950);

    m_name.SetLimits(kLumTypeNameLength, FALSE);
    // The limits are given as plain factors in both presentations; the flag tells the edit that
    // its content is the reciprocal.
    for (COrvNumEdit* factor : {&m_lumFactor, &m_lampFactor})
        factor->SetFactorRange(kMinFluxFactor, kMaxFluxFactor, m_reciprocal, m_reciprocal ? 2 : 1,
                               2);
    m_housing.SetLimits(35, FALSE);
    m_optic.SetLimits(20, TRUE);
    m_code.SetLimits(12, TRUE);
    m_brand.SetLimits(12, TRUE);
    m_family.SetLimits(35, TRUE);
    m_application.SetLimits(0, TRUE);
    m_wattage.SetRange("0",
                       StringPrintf("%.0f", static_cast<double>(kMaxPowerConsumptionW)).c_str(),
                       FALSE, FALSE, 4, 2, TRUE);
    m_voltage.SetRange("0", "10000", FALSE, FALSE, 4, 2, TRUE);
    m_lampName.SetLimits(16, FALSE);
    m_colour.SetLimits(12, TRUE);
    m_gear.SetLimits(35, TRUE);
    m_nrLamps.SetRange("1", "99", TRUE, TRUE, 2, 0, FALSE);
    m_flux.SetRange("0", StringPrintf("%.0f", static_cast<double>(kMaxLampFluxLm)).c_str(), FALSE,
                    FALSE, 6, 2, FALSE);

    const CLumDat* d = m_type->GetLumDat();
    m_name.SetText(m_type->GetName());
    m_housing.SetText(d->GetHousingName());
    m_optic.SetText(d->GetOpticName());
    m_brand.SetText(d->GetBrandName());
    // The code and its sequence are joined for display only: "AB" with sequence "3" shows as
    // "AB-3". The edit stays read-only and Store does not write it, so the text never has to be
    // split again.
    CString code = d->GetMeasurementCode();
    if (!d->GetMeasurementCodeSequence().empty())
        code += "-" + d->GetMeasurementCodeSequence();
    m_code.SetText(code);
    m_family.SetText(d->GetFamilyName());
    m_application.SetText(d->GetApplicationArea());
    // A figure the data set lacks leaves its edit blank rather than showing zero. Store keeps the
    // same convention and turns a typed blank into a cleared figure.
    if (d->HasPowerConsumption())
        m_wattage.SetFloat(d->GetPowerConsumption());
    if (d->HasInputVoltage())
        m_voltage.SetFloat(d->GetInputVoltage());
    m_lampName.SetText(d->GetLampName());
    m_colour.SetText(d->GetColourCode());
    m_gear.SetText(d->GetGearName());
    m_nrLamps.SetShort(d->GetNrOfLamps());
    m_flux.SetFloat(d->GetLampFlux());
    // These must be taken after the edits are filled. Reading the text back from the edit gives it
    // the edit's own formatting, so an untouched figure compares equal in Typed.
    m_shownWattage = m_wattage.GetNumberText();
    m_shownVoltage = m_voltage.GetNumberText();
    m_shownNrLamps = m_nrLamps.GetNumberText();
    m_shownFlux = m_flux.GetNumberText();
    const float lumFactor = m_type->GetFluxFactor2();
    const float lampFactor = m_type->GetFluxFactor1();
    // A factor of 0.8 shows as 1 / 0.8 = 1.25 in the reciprocal presentation. A factor of zero or
    // less is shown as it is, which avoids dividing by zero.
    m_lumFactor.SetFloat(m_reciprocal && lumFactor > 0.0f ? 1.0f / lumFactor : lumFactor);
    m_lampFactor.SetFloat(m_reciprocal && lampFactor > 0.0f ? 1.0f / lampFactor : lampFactor);

    const bool edit = m_mode == kLumDetailsEdit;
    for (int id : {kName, kLumFactor, kLampFactor, kHousing, kOptic, kBrand, kFamily, kWattage,
                   kVoltage, kLampName, kColour, kGear, kNrLamps, kFlux})
        SetControlState(id, edit ? kStateEnabled : kStateReadOnly);
    // Read-only even in edit mode, since neither the measurement code nor the application area is
    // written back by Store.
    SetControlState(kCode, kStateReadOnly);
    SetControlState(kApplication, kStateReadOnly);
    return TRUE;
}

// The chain stops at the first edit that fails, so the later ones are not validated in that pass.
// Of the text edits, just those given FALSE in SetLimits are checked here: name, housing and lamp
// name.
bool CLumDescriptionPage::ValidateEdits() {
    // An untouched figure passes without a range check. A file that gave 120 lamps, above the
    // edit's limit of 99, therefore does not keep the user on the page; typing 120 over another
    // number does get validated.
    const auto typedValid = [](COrvNumEdit& edit, const CString& shown) {
        return !Typed(edit, shown) || edit.Validate(TRUE);
    };
    return m_name.Validate(TRUE) && m_lumFactor.Validate(TRUE) && m_lampFactor.Validate(TRUE) &&
           m_housing.Validate(TRUE) && typedValid(m_wattage, m_shownWattage) &&
           typedValid(m_voltage, m_shownVoltage) && m_lampName.Validate(TRUE) &&
           typedValid(m_nrLamps, m_shownNrLamps) && typedValid(m_flux, m_shownFlux);
}

// Returning FALSE keeps this page active. Both checks come before Store, so a refused page leaves
// the type exactly as it was. Outside edit mode the page can be left at once, with nothing
// validated or stored.
BOOL CLumDescriptionPage::OnKillActive() {
    if (m_mode != kLumDetailsEdit)
        return TRUE;
    if (!ValidateEdits())
        return FALSE;
    const CString name = m_name.GetText();
    // The opening name is exempt because the list can hold this very type under it. m_startName is
    // not updated by Store, so the user can rename the type, come back to the page and return to
    // the first name without a duplicate message.
    if (name != m_startName && m_types && m_types->FindByName(name)) {
        ShowMessage(kMessageError, kNameExistsMessage);
        FocusControl(kName);
        return FALSE;
    }
    Store();
    return COrvPropertyPage::OnKillActive();
}

// Writes straight into the type the page was given and into that type's data set, so other pages
// working on the same type see the new values. It relies on OnKillActive having validated the
// edits and checked the name first.
void CLumDescriptionPage::Store() {
    CLumDat* d = m_type->GetLumDat();
    m_type->SetName(m_name.GetText());
    d->SetHousingName(m_housing.GetText());
    d->SetOpticName(m_optic.GetText());
    d->SetBrandName(m_brand.GetText());
    d->SetFamilyName(m_family.GetText());
    // Untouched numbers are not read back from their edits, so what the data set holds is not
    // replaced by its displayed form. For wattage and voltage a typed blank means that the figure
    // is absent, which is different from storing 0.
    if (Typed(m_wattage, m_shownWattage)) {
        if (m_wattage.IsBlank())
            d->ClearPowerConsumption();
        else
            d->SetPowerConsumption(m_wattage.GetFloat());
    }
    if (Typed(m_voltage, m_shownVoltage)) {
        if (m_voltage.IsBlank())
            d->ClearInputVoltage();
        else
            d->SetInputVoltage(m_voltage.GetFloat());
    }
    if (Typed(m_nrLamps, m_shownNrLamps))
        d->SetNrOfLamps(m_nrLamps.GetShort());
    if (Typed(m_flux, m_shownFlux))
        d->SetLampFlux(m_flux.GetFloat());
    const float lamp = m_lampFactor.GetFloat(), lum = m_lumFactor.GetFloat();
    // Reverses the conversion made in OnInitDialog: an entry of 1.25 is stored as 1 / 1.25 = 0.8.
    // The pairing of factor 1 with the lamp and factor 2 with the luminaire must match the one
    // used there.
    m_type->SetFluxFactor1(m_reciprocal ? 1.0f / lamp : lamp);
    m_type->SetFluxFactor2(m_reciprocal ? 1.0f / lum : lum);
    d->SetLampName(m_lampName.GetText());
    d->SetColourCode(m_colour.GetText());
    d->SetGearName(m_gear.GetText());
}
