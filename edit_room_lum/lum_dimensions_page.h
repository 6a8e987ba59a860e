//-----------------------------------------------------------------------------
// The dimensions page of the luminaire details sheet: the housing shape and
// the luminous-area shape, each a kind with up to three lengths, and the
// aiming offset (the data set's B angle, read-only). Only the length rows a
// shape kind uses are shown; leaving the page stores both shapes with the
// unused lengths 0.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_combo_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"

class CLumDimensionsPage : public COrvPropertyPage {
public:
    CLumDimensionsPage(CLumType* type, int mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // One group: its shape list, length edits and the rows' controls.
    struct Group {
        int list;
        int labels[3];
        int edits[3];
        int units[3];
        int sphereLabel;   // first label of a sphere or cylinder
        int cylinderLabel; // second label of a cylinder
        int boxLabels[2];  // first and second label of a box
    };
    static const Group kGroups[2];

    int SelectedKind(int group);
    // Shows the rows the group's selected kind uses, with their labels.
    void ApplyVisibility(int group);
    // The lengths of the group's kind from its edits (unused ones 0).
    CLumShape ShapeOf(int group);

    CLumType* m_type;
    int m_mode;
    COrvTxtEdit m_name;
    COrvComboBox m_lists[2];
    COrvNumEdit m_lengths[2][3];
    COrvNumEdit m_offset;
    CString m_shownOffset;
};
