#include "app/legacy_project_import.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/app_services.h"
#include "app/model_coordinator.h"
#include "app/shipped_database.h"
#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "controls/message.h"
#include "luminaire_db/dao_exception.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_products/product_recordset.h"
#include "model/arrangement.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/lum_type.h"
#include "platform/safe_file_write.h"
#include "project/def_settings.h"
#include "project/legacy_project_text.h"
#include "project/proj_data.h"
#include "road/pres_forms.h"

namespace {

constexpr int kMessageOpenOtherDatabase = 263;
// "The luminaire database holds no product for this choice."
constexpr int kMessageNoProduct = 305;
// What the import names the objects it makes.
constexpr const char* kWorkingPlaneName = "working plane";
constexpr const char* kArrangementName = "room block";
// The coordinator's room-grid rule and "keep the computed counts".
constexpr int16_t kRoomGridRule = 4;
constexpr bool kKeepComputedCounts = true;

// The configured database, or another one the user agreed to open.
bool MayOpenDatabase(const std::string& path, const LegacyImportServices& services) {
    if (path.empty())
        return false;
    if (!services.configuredDatabase.empty() &&
        (path == services.configuredDatabase || IsSameFile(path, services.configuredDatabase)))
        return true;
    return services.confirmOtherDatabase && services.confirmOtherDatabase(path);
}

// The room of the file, refused as the room sheet refuses it: dimensions
// out of range, a working plane less than 0.1 m below the ceiling, a
// reflectance above 0.95.
std::unique_ptr<CRoom> RoomOf(const LegacyProject& text) {
    auto room = std::make_unique<CRoom>();
    room->SetWidth(text.rlength);
    room->SetLength(text.rwidth);
    room->SetHeight(text.height);
    room->SetWorkingPlaneHeight(text.workingPlane);
    const float floor = text.floor / 100.0f;
    const float ceiling = text.ceiling / 100.0f;
    const float wall = text.wall / 100.0f;
    room->SetReflectance(0, floor);
    room->SetReflectance(1, ceiling);
    for (int surface = 2; surface < kRoomSurfaces; ++surface)
        room->SetReflectance(surface, wall);
    int16_t code = 0;
    if (!room->CheckDimensions(code) || !room->IsWorkingPlaneValid())
        return nullptr;
    for (const float r : {floor, ceiling, wall})
        if (r > kMaxRoomReflectance)
            return nullptr;
    return room;
}

// Notes whether the luminaire database shows a message while it lives; the
// messages still reach the sink that was installed.
class DbMessageWatch {
public:
    DbMessageWatch() {
        m_previous = SetDbMessageSink([this](int number, const std::string& argument) {
            m_shown = true;
            if (m_previous)
                m_previous(number, argument);
            else
                std::fprintf(stderr, "luminaire database: message %d %s\n", number,
                             argument.c_str());
        });
    }
    ~DbMessageWatch() { SetDbMessageSink(std::move(m_previous)); }
    DbMessageWatch(const DbMessageWatch&) = delete;
    DbMessageWatch& operator=(const DbMessageWatch&) = delete;

    bool Shown() const { return m_shown; }

private:
    DbMessageSink m_previous;
    bool m_shown = false;
};

// The one product of the keys as a named luminaire type; null when the
// database has none, cannot make it, or has more than one. `shown` is set
// when a message has said why: the database cannot be opened or read, it
// holds no product of the keys (message 305), or the product's data are
// damaged.
std::unique_ptr<CLumType> LumTypeOf(const LegacyProject& text, bool& shown) {
    DbMessageWatch watch;
    shown = false;
    COrvDatabase database;
    try {
        if (!database.Open(text.database, true)) {
            shown = watch.Shown();
            return nullptr;
        }
        // The keys reach the query as bound values only.
        CRecSetProduct product(&database, "UK", text.adjPosition, text.brandCode, text.gearCode,
                               text.colourCode, text.housing, text.lampName, text.nrOfLamps,
                               text.optic, 0);
        product.Open();
        if (product.IsAtEnd()) {
            // The product was renamed or removed: the file itself is sound.
            ShowMessage(kMessageWarning, kMessageNoProduct);
            shown = true;
            return nullptr;
        }
        std::unique_ptr<CLumType> type(product.CreateLumType());
        if (!type) {
            // A row that cannot be used has mostly said why.
            shown = watch.Shown();
            return nullptr;
        }
        type->SetNameFromData();
        product.MoveNextAll();
        const bool ambiguous = !product.IsAtEnd();
        product.Close();
        database.Close();
        return ambiguous ? nullptr : std::move(type);
    } catch (const CDaoException&) {
        ReportDbMessage(kMessageDatabaseCannotOpen, "");
        shown = true;
        return nullptr;
    }
}

void AddWorkingPlaneCalc(CProjData& project, CModelCoordinator& coordinator) {
    auto grid = std::make_unique<CGrid>();
    grid->SetName(kWorkingPlaneName);
    grid->SetCoupling(GridCoupling::WorkingPlane);
    int16_t countAB = 0;
    int16_t countAC = 0;
    coordinator.UpdateCoupledGrid(*grid, *project.GetRoom(), kRoomGridRule, kKeepComputedCounts,
                                  countAB, countAC);
    CGrid* added = grid.get();
    if (!project.GetGrids().Add(added))
        return;
    grid.release();

    CCalcDef def(added, project.GetSwiMods().GetAt(0));
    def.SetName(kWorkingPlaneName);
    def.SetKind(CalcKind::IlluminanceOnFace);
    def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
    auto calc = std::make_unique<CCalc>(def);
    CPresForms& forms = calc->GetReportForms();
    forms.SetGraphicalTable(1);
    forms.SetIsoContours(1);
    forms.SetTextualTable(0);
    forms.SetFilledIsoContours(0);
    forms.SetMountainPlot(0);
    if (project.GetCalcs().Add(calc.get()))
        calc.release();
}

// NW luminaires along x and NL along y, centred in the room at its height.
bool AddRoomBlock(CProjData& project, CLumType* type, const LegacyProject& text) {
    const CRoom& room = *project.GetRoom();
    const int16_t nw = static_cast<int16_t>(text.lumsAlongX);
    const int16_t nl = static_cast<int16_t>(text.lumsAlongY);
    const float spacingX = room.GetWidth() / static_cast<float>(nw);
    const float spacingY = room.GetLength() / static_cast<float>(nl);
    const CVector3D& origin = room.GetPosition();
    CVector3D at(origin.x + room.GetWidth() / 2.0, origin.y + room.GetLength() / 2.0,
                 room.GetHeight());
    if (nw > 1)
        at.x -= (nw - 1) * spacingX / 2.0;
    if (nl > 1)
        at.y -= (nl - 1) * spacingY / 2.0;
    at.Round();

    auto arr = std::make_unique<CArr>();
    arr->SetName(kArrangementName);
    CPlacement placement = arr->GetPlacement();
    placement.SetPosition(at, kAimTilt90);
    arr->SetPlacement(placement);
    arr->SetLumType(type);
    arr->SetRoomBlock(nw, spacingX, nl, spacingY);
    arr->SetLumAngles(static_cast<float>(kPi / 2.0), 0.0f, 0.0f, 0.0f);
    CListLum generated;
    if (!arr->GenerateLums(generated))
        return false;
    for (int16_t i = 0; i < generated.GetCount(); ++i)
        if (project.AddLum(generated.GetAt(i), 0, 1.0f) != 0)
            delete generated.GetAt(i);
    generated.RemoveAll();
    project.AddArrToSwiMod(arr.release(), 0, 1.0f);
    return true;
}

void SetReportSwitches(CRepLayout& r) {
    r.SetSummary(1);
    r.SetLumTypeInfo(1);
    r.SetShowPageNumber(1);
    r.SetTitlePage(0);
    r.SetTableOfContents(0);
    r.SetShowFileName(0);
    r.SetInstallationData(0);
    r.Set3DViewFigure(0);
    r.SetTopViewFigure(0);
    r.SetBottomViewFigure(0);
    r.SetRightViewFigure(0);
    r.SetFrontViewFigure(0);
    r.SetBackViewFigure(0);
    r.SetSortByArrangement(0);
    r.SetShowAimingPoints(0);
    r.SetShowAimingAngles(0);
    r.SetRotatePortrait(0);
    r.SetRotateLandscape(0);
    r.SetSchemesOverview(0);
    r.SetImax70(0);
    r.SetImax80(0);
    r.SetImax85(0);
    r.SetImax90(0);
    r.SetShowObtrusiveLight(0);
    r.SetShowULRInstallation(0);
    r.SetShowULRLuminaire(0);
}

} // namespace

LegacyImportServices LegacyImportServicesOf(const DocumentServices& document) {
    LegacyImportServices services;
    if (!document.edition)
        return services;
    services.defaults = document.Defaults();
    services.configuredDatabase = document.ConfiguredDatabase();
    if (document.UserInterface())
        services.confirmOtherDatabase = [](const std::string& path) {
            return ShowMessage(kMessageYesNo, kMessageOpenOtherDatabase, path) == IDYES;
        };
    return services;
}

int ImportLegacyProject(const char* path, CProjData& project, CModelCoordinator& coordinator,
                        const LegacyImportServices& services) {
    LegacyProject text;
    if (!path || !ReadLegacyProjectFile(path, text))
        return 0;
    const std::unique_ptr<CRoom> room = RoomOf(text);
    if (!room)
        return 0;
    project.ChangeRoom(*room);
    const CDefSettings builtIn;
    coordinator.InitNewProject(project, services.defaults ? *services.defaults : builtIn);
    if (project.GetSwiMods().GetCount() == 0)
        return 0;

    if (!MayOpenDatabase(text.database, services))
        return 0;
    bool shown = false;
    std::unique_ptr<CLumType> type = LumTypeOf(text, shown);
    if (!type)
        return shown ? kLegacyImportMessageShown : 0;
    CLumType* lumType = type.get();
    if (!project.AddLumType(lumType))
        return 0;
    type.release();

    AddWorkingPlaneCalc(project, coordinator);
    if (!AddRoomBlock(project, lumType, text))
        return 0;
    project.GetProjInfo().SetName(text.projectName);
    SetReportSwitches(project.GetRepLayout());
    return 1;
}
