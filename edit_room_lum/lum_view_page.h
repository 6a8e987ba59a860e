//-----------------------------------------------------------------------------
// The view page of the luminaire sheets: a preview of the room, the
// application fields and the working luminaires with their aiming arrows,
// seen from above, a side or in 3-D, with the plan turnable by a quarter
// and zoom buttons. The luminaire page hands it the working list each time
// it is left.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "controls/orv_property_page.h"
#include "drawing/draw_obj.h"
#include "drawing/orv_monitor.h"
#include "platform/button.h"

class CListLum;
class CLumType;
class CProjData;

// Appends the preview's objects of the project and the luminaires: the
// room, the application fields (last first) and each luminaire (last first)
// with its aim arrow, coloured and labelled by its type.
void AppendLumPreviewObjects(CDrawObjArray& objects, const CProjData& project, const CListLum& lums,
                             const std::function<char(const CLumType*)>& lumTypeCode);

class CLumViewPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CLumViewPage)
public:
    static constexpr UINT kTemplateId = 6006;
    // View indices of the page.
    static constexpr int kTop = 0, kLeft = 1, kRight = 2, kFront = 3, kBack = 4, k3D = 5;

    // Neither the project nor the coder is owned; the coder names the
    // luminaire types in the preview.
    CLumViewPage(CProjData* project, std::function<char(const CLumType*)> lumTypeCode);
    ~CLumViewPage() override;

    BOOL OnInitDialog() override;
    // Refits and repaints: the luminaires may have changed meanwhile.
    BOOL OnSetActive() override;

    // Rebuilds the preview's objects from the luminaires.
    void ShowLuminaires(const CListLum& lums);

    const CDrawObjArray& GetObjects() const { return m_objects; }
    COrvMonitor& GetMonitor() { return m_monitor; }
    int GetViewIndex() const { return m_viewIndex; }
    int Is3D() const { return m_is3D; }
    int GetOrientation() const { return m_orientation; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnViewType();
    void OnOrientation(int state);
    void DeleteObjects();
    // The last object: the screen rulers, or the orientation arrow in 3-D.
    CDrawObj* NewLastObject() const;
    void Repaint();
    void CheckOrientation();

    CProjData* m_project;
    std::function<char(const CLumType*)> m_lumTypeCode;
    COrvMonitor m_monitor;
    CDrawObjArray m_objects;
    // The view buttons by view index; 0 degrees, 90 degrees.
    CButton m_views[6];
    CButton m_orientations[2];
    int m_viewIndex = kTop;
    int m_is3D = 0;
    // 1: 0 degrees, 0: 90 degrees.
    int m_orientation = 1;
};
