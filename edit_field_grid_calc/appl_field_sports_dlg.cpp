//-----------------------------------------------------------------------------
// The softball, baseball and athletic track dialogs: the shared field
// dialog with the sports sizes in place of width and length.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/appl_field_dlg.h"

namespace {

// Supplies the softball, baseball and athletic track dialogs with their data; no method is
// overridden here, so all behaviour comes from CFieldEditDlg. A layout function per sport lists
// template, control ids, edit ranges and text numbers, and the matching constructor hands that
// layout to the base class with the caller's arguments. The base keeps only a reference to the
// layout, so the table has to outlive every dialog built on it. Sizes stand before position and
// rotation in each edit list, which is also the order OK checks them.
const FieldDlgLayout& SoftballLayout() {
    // Static, so it is built at the first call and then shared by later dialogs of this sport. The
    // values are matched to the FieldDlgLayout members by position, and most are plain integers:
    // two swapped ids would still compile.
    static const FieldDlgLayout layout = {
        CApplFieldSoftballDlg::kTemplateId,
        4049,
        278,
        {{FieldValue::SquareWidth, 4093, "16", "18", 2, 2},
         {FieldValue::Radius, 4098, "55", "70", 2, 2},
         {FieldValue::SideWidth, 4099, "5", "8", 1, 2},
         PositionEdit(FieldValue::X, 4054),
         PositionEdit(FieldValue::Y, 4055),
         PositionEdit(FieldValue::Z, 4056),
         RotationEdit(4061)},
        4093,
        4064,
        4065,
        4120,
        {{4048, 2162},
         {4094, 2163},
         {4095, 2164},
         {4096, 2165},
         {4100, 2166},
         {4097, 2167},
         {4101, 2168},
         {4050, 2169},
         {4051, 2170},
         {4057, 2171},
         {4052, 2172},
         {4058, 2173},
         {4053, 2174},
         {4059, 2175},
         {4060, 2176},
         {4062, 2177},
         {4063, 2178},
         {4064, 2179},
         {4065, 2180}},
    };
    return layout;
}

// No SideWidth edit here, unlike softball. The radius allows three digits because its upper bound
// is 120, while softball's bound of 70 needs two.
const FieldDlgLayout& BaseballLayout() {
    static const FieldDlgLayout layout = {
        CApplFieldBaseballDlg::kTemplateId,
        4067,
        284,
        {{FieldValue::SquareWidth, 4071, "18", "28", 2, 2},
         {FieldValue::Radius, 4072, "95", "120", 3, 2},
         PositionEdit(FieldValue::X, 4081),
         PositionEdit(FieldValue::Y, 4082),
         PositionEdit(FieldValue::Z, 4083),
         RotationEdit(4088)},
        4071,
        4091,
        4092,
        4121,
        {{4066, 2184},
         {4068, 2185},
         {4074, 2186},
         {4069, 2187},
         {4075, 2188},
         {4077, 2189},
         {4078, 2190},
         {4084, 2191},
         {4079, 2192},
         {4085, 2193},
         {4080, 2194},
         {4086, 2195},
         {4087, 2196},
         {4089, 2197},
         {4090, 2198},
         {4091, 2199},
         {4092, 2200}},
    };
    return layout;
}

// The side width is the only size edit, so its control 4046 also receives the focus when the
// coordinator refuses the field's size.
const FieldDlgLayout& AthleticLayout() {
    static const FieldDlgLayout layout = {
        CApplFieldAthleticDlg::kTemplateId,
        4103,
        290,
        {{FieldValue::SideWidth, 4046, "6", "10", 2, 2},
         PositionEdit(FieldValue::X, 4108),
         PositionEdit(FieldValue::Y, 4109),
         PositionEdit(FieldValue::Z, 4110),
         RotationEdit(4115)},
        4046,
        4118,
        4119,
        4122,
        {{4102, 2204},
         {4039, 2205},
         {4047, 2206},
         {4104, 2207},
         {4105, 2208},
         {4111, 2209},
         {4106, 2210},
         {4112, 2211},
         {4107, 2212},
         {4113, 2213},
         {4114, 2214},
         {4116, 2215},
         {4117, 2216},
         {4118, 2217},
         {4119, 2218}},
    };
    return layout;
}

} // namespace

// The coordinator arrives by value and is moved on, which saves a second copy; the parameter must
// not be used after the base initialiser.
CApplFieldSoftballDlg::CApplFieldSoftballDlg(CField* existing, CField* working,
                                             FieldCoordinator coordinator, CProjData* project,
                                             int captionText, int mode, CWnd* parent)
    : CFieldEditDlg(SoftballLayout(), existing, working, std::move(coordinator), project,
                    captionText, mode, parent) {}

// The existing and working fields are passed through as plain pointers, so the caller must keep
// them alive while the dialog exists.
CApplFieldBaseballDlg::CApplFieldBaseballDlg(CField* existing, CField* working,
                                             FieldCoordinator coordinator, CProjData* project,
                                             int captionText, int mode, CWnd* parent)
    : CFieldEditDlg(BaseballLayout(), existing, working, std::move(coordinator), project,
                    captionText, mode, parent) {}

CApplFieldAthleticDlg::CApplFieldAthleticDlg(CField* existing, CField* working,
                                             FieldCoordinator coordinator, CProjData* project,
                                             int captionText, int mode, CWnd* parent)
    : CFieldEditDlg(AthleticLayout(), existing, working, std::move(coordinator), project,
                    captionText, mode, parent) {}
