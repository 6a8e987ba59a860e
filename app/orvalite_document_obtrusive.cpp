//-----------------------------------------------------------------------------
// The project document: the Room (Il)luminances and Obtrusive Light
// commands. The room illuminances dialog computes through the calculation
// controller; the obtrusive light sheet edits copies of the project's two
// lists and opens the editor of a luminaire that commits into the project.
//-----------------------------------------------------------------------------
#include "app/calc_controller.h"
#include "app/document_commands.h"
#include "app/individual_lums.h"
#include "app/orvalite_document.h"
#include "calc/room.h"
#include "controls/update_hints.h"
#include "edit_field_grid_calc/illuminance_dlg.h"
#include "edit_field_grid_calc/obtrusive_light_sheet.h"
#include "edit_room_lum/arr_sheet.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "project/proj_data.h"

namespace {

// The arrangement sheet's caption by the arrangement's kind; 0 for a kind
// without a sheet.
int ArrSheetCaption(int16_t kind) {
    switch (static_cast<ArrKind>(kind)) {
    case ArrKind::Block:
        return 1398;
    case ArrKind::Polar:
        return 1404;
    case ArrKind::Line:
        return 1400;
    case ArrKind::Point:
        return 1402;
    case ArrKind::Free:
        return 1406;
    case ArrKind::RoomBlock:
        return 662;
    case ArrKind::R1Line:
        return 1596;
    default:
        return 0;
    }
}

} // namespace

void COrvaliteDocument::MapObtrusiveLightCommands() {
    // Enabled by the document's rules: always, and with a room.
    MapCommand(kCmdObtrusiveLight, [this] { EditObtrusiveLight(); });
    MapCommand(kCmdRoomIlluminances, [this] { ShowRoomIlluminances(); });
}

void COrvaliteDocument::ShowRoomIlluminances() {
    const CRoom* room = m_project->GetRoom();
    const short ugrFlag = room ? room->GetComputeUGR() : 0;
    CIlluminanceDlg dialog(
        &m_project->GetSwiMods(),
        [this](bool ugr, CWnd* parent) { m_calcController->ComputeRoomResults(true, ugr, parent); },
        ugrFlag, nullptr);
    dialog.DoModal();
}

void COrvaliteDocument::EditObtrusiveLight() {
    EditObtrusiveLight([this](CListMICalculation& mi, CListTICalculation& ti) {
        CObtrusiveLightSheet sheet(CObtrusiveLightSheet::kCaptionText, m_project.get(), &mi, &ti,
                                   [this](CLum* lum, CWnd*) { return EditLumOfProject(lum); });
        return static_cast<int>(sheet.DoModal());
    });
}

int COrvaliteDocument::EditLumOfProject(CLum* lum) {
    // Only a luminaire the project still has is edited.
    if (!lum || m_project->GetLums().Find(lum) < 0)
        return IDCANCEL;
    int result = IDCANCEL;
    if (CArr* arr = lum->GetArrangement()) {
        const int caption = ArrSheetCaption(arr->GetKind());
        if (caption == 0)
            return IDCANCEL;
        CArrSheet sheet(caption, LumSheetLinks(m_project.get(), m_coordinator.get(), m_services), 0,
                        arr, lum);
        result = static_cast<int>(sheet.DoModal());
    } else {
        result = RunIndividualLumsSheet(m_project.get(), m_coordinator.get(), lum, m_services);
    }
    // The sheet committed into the project: so it stays, whatever the
    // obtrusive light sheet ends with.
    if (result == IDOK) {
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, kHintModel);
    }
    return result;
}
