//-----------------------------------------------------------------------------
// The room sheet's first page: dimensions, working plane, position, the six
// reflectances (or the list of reflectance presets in their place), the
// required illuminance and a preview of the room. Edits go into the working
// room as they are typed; the page's check runs when it is left.
//-----------------------------------------------------------------------------
#pragma once

#include <map>
#include <utility>

#include "controls/orv_list_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"

class CDefSettings;
class CProjData;
class CRoom;

class CRoomDefinitionPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CRoomDefinitionPage)
public:
    CRoomDefinitionPage(CRoom* room, CProjData* project, const CDefSettings* defaults);
    ~CRoomDefinitionPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The page's complete check; FALSE after a message, with the focus on
    // the offending edit.
    BOOL OnKillActive() override;

    int GetPresetMode() const { return m_presetMode; }
    // One edit of the page with the room value it shows.
    struct Field;
    COrvMonitor& GetMonitor() { return m_monitor; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static const Field* FindField(int id);
    COrvNumEdit& Edit(int id);
    void ShowValue(const Field& field);
    // The value a valid edit stands for: the room's own value while the
    // edit still shows the text the page wrote for it (the text may be
    // rounded), else the typed value.
    float TypedValue(const Field& field);
    // Silent check of a typed value; the room takes it when it differs.
    void OnEditChange(const Field& field);
    // Validation with its message; the room takes the value.
    BOOL CheckAndTake(int id);
    void RefitPreview();
    void OnCentre();
    void SetPresetMode(int mode);
    void ApplyPreset();

    CRoom* m_room;
    CProjData* m_project;
    const CDefSettings* m_defaults;
    int m_presetMode = 0;
    // Edits report changes only after the page has shown the room.
    bool m_shown = false;
    COrvMonitor m_monitor;
    CDrawObjArray m_objects;
    COrvListBox m_presets;
    COrvNumEdit m_edits[13];
    // Per edit id: the text the page last wrote and the room value it stood for.
    std::map<int, std::pair<CString, float>> m_shownTexts;
};
