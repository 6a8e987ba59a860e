//-----------------------------------------------------------------------------
// The design-value list dialog: one of a road profile's four value lists
// (heights, spacings, overhangs, tilts) as an ascending list of at most a
// given number of values, entered one by one (Add, or Return in the value
// field) or generated from a begin, an end and a step. Tilts are shown in degrees and kept in
// radians. The caller's list is rewritten only on OK.
//-----------------------------------------------------------------------------
#pragma once

#include "base/list_scalar.h"
#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_spin_button.h"

// Kinds of design values.
inline constexpr int kDesignHeights = 0;
inline constexpr int kDesignSpacings = 1;
inline constexpr int kDesignOverhangs = 2;
inline constexpr int kDesignTilts = 3;
// The most values a list of design values holds.
inline constexpr int kMaxDesignValues = 100;

class CChangeDesignSetup : public COrvDialog {
    DECLARE_DYNAMIC(CChangeDesignSetup)
public:
    static constexpr UINT kTemplateId = 13000;
    static constexpr int kValueEdit = 13003;
    static constexpr int kBeginEdit = 13000;
    static constexpr int kEndEdit = 13001;
    static constexpr int kStepEdit = 13002;
    static constexpr int kValueList = 13004;
    static constexpr int kAddButton = 13005;
    static constexpr int kDeleteButton = 13007;
    static constexpr int kGenerateButton = 13008;
    static constexpr int kSpin = 13009;

    // target is the caller's copy; fromProfilePage picks the help context.
    CChangeDesignSetup(int maxValues, int kind, CListFloat* target, bool fromProfilePage);
    ~CChangeDesignSetup() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Inserts x (in the dialog's unit) in its ascending place; a value
    // within 0.001 of one listed is dropped as a duplicate and counts as
    // inserted. False after message 179 when the list is full.
    bool InsertValue(double x);
    // Add, also Return in the value field (with the field empty, Return is
    // the dialog's OK): the value is inserted and the field keeps the focus
    // with its text selected.
    void OnAdd();
    void OnGenerate();
    void OnDelete();

    COrvListBox& GetList() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void UpdateButtons();
    bool IsTilt() const { return m_kind == kDesignTilts; }

    int m_maxValues;
    int m_kind;
    CListFloat* m_target;
    COrvNumEdit m_value;
    COrvNumEdit m_begin;
    COrvNumEdit m_end;
    COrvNumEdit m_step;
    COrvSpinButtonCtrl m_spin;
    COrvListBox m_list;
};
