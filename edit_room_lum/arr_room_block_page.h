//-----------------------------------------------------------------------------
// The room block page of the arrangement sheet: a block of luminaires that
// lights a whole room, edited like a block with the luminaire type and
// aiming on the page, a live top view of the room with the resulting
// luminaires, and a layout of its own: Generate estimates the luminaires
// the room needs by the lumen method and chooses rows and columns for
// them; Regular spaces them evenly over the room and Centre centres them.
// Applied to the working arrangement when the page is left.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_combo_box.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"
#include "edit_room_lum/arr_type_page.h"
#include "model/luminaire.h"

class CLumType;

class CArrRoomBlockPage : public CArrTypePage {
    DECLARE_DYNAMIC(CArrRoomBlockPage)
public:
    static constexpr UINT kTemplateId = 6009;
    static constexpr int kNameEdit = 6222;
    static constexpr int kTypeCombo = 6219;
    static constexpr int kDetailsButton = 6254;
    static constexpr int kRotEdit = 6244, kTilt0Edit = 6245, kTilt90Edit = 6246;
    static constexpr int kLengthEdit = 6240, kWidthEdit = 6247;
    static constexpr int kNeededEdit = 6243;
    static constexpr int kGenerateButton = 6255;
    static constexpr int kCountXEdit = 6241, kCountYEdit = 6242;
    static constexpr int kSpacingXEdit = 6249, kSpacingYEdit = 6251;
    static constexpr int kXEdit = 6248, kYEdit = 6250, kZEdit = 6252;
    static constexpr int kRegularButton = 6256, kCentreButton = 6253;
    static constexpr int kPreview = 6237;

    CArrRoomBlockPage(CArr* arr, CArrSheet* sheet);
    ~CArrRoomBlockPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    virtual bool IsChanged() const;
    virtual bool CountsChanged() const;

    // The preview's objects from the luminaires: room, fields, each
    // luminaire with its aim arrow, the screen rulers.
    void BuildPreviewObjects(const CListLum& lums);

    void OnGenerate();
    void OnRegular();
    void OnCentre();
    void OnTypeSelected();

    float GetNeeded() const { return m_needed; }
    int IsGenerated() const { return m_generated; }
    const CListLum& GetPreviewLums() const { return m_preview; }
    const CDrawObjArray& GetPreviewObjects() const { return m_objects; }
    COrvMonitor& GetMonitor() { return m_monitor; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CLumType* SelectedType() const;
    // The aiming typed differs from the working arrangement's.
    bool AnglesChanged() const;
    // Housing sizes and the rounded estimate of the type.
    void ShowTypeData(CLumType* type);
    // The preview regenerated from the page's values when every geometry
    // edit holds a valid value.
    void UpdatePreview();
    void DeletePreview();
    void DeleteObjects();
    // The counts, spacings and position written into their edits.
    void ShowLayout();
    // Restores the working arrangement and luminaires after a refused leave.
    void Restore(const CArr& backup, const std::vector<CLum>& kept);

    CListLum m_preview;
    CDrawObjArray m_objects;
    COrvMonitor m_monitor;
    COrvComboBox m_types;
    float m_needed = 0.0f;
    // Aiming of the luminaires (radians).
    float m_lumRot, m_lumTilt0, m_lumTilt90;
    int16_t m_countX, m_countY;
    float m_spacingX, m_spacingY;
    CLumType* m_type;
    int m_generated = 0;
};
