// Projects built in memory for the project tests, the benchmark and the
// fuzz seeds.
#include "project/testing/project_builder.h"

#include "base/obj_archive.h"
#include "calc/room.h"
#include "model/cost_params.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "photometry/r_table.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/project_file.h"
#include "project/ti_calculation.h"

// Builds projects in memory, computes them, and writes them as images of several record versions.
// BuildFullProject makes a project whose parts refer to each other; ProjectForVersion cuts it down
// to what a record tag can hold, WriteProjectVersion writes it under that tag, and
// ReadProjectOrNull loads an image again. The helpers create objects with new and add them to the
// project, and the pointers they return serve to link further objects to them.
CRTable* MakeRTable(const std::string& name, int16_t seed) {
    auto* table = new CRTable;
    table->SetName(name);
    table->SetQ0(0.07f);
    table->SetTanCount(3);
    table->SetBetaCount(3);
    // Both counts are set before the allocation, and the allocation comes before the values that
    // fill the table.
    table->AllocTable();
    for (int16_t i = 0; i < 3; ++i) {
        table->SetTan(i, 0.5 * i);
        table->SetBeta(i, 0.25 * i);
        // Each entry tells its table and cell: seed 2, i = 1, j = 2 gives 212. As i and j stay
        // below 10, no two cells of a table are equal.
        for (int16_t j = 0; j < 3; ++j)
            table->SetEntry(i, j, static_cast<int16_t>(100 * seed + 10 * i + j));
    }
    return table;
}

namespace {

// The type gets a name but no photometric data set. The pointer returned is the project's object,
// for luminaires, arrangements and schemes to refer to.
CLumType* AddType(CProjData& p, const std::string& name) {
    auto* type = new CLumType;
    type->SetName(name);
    p.AddLumType(type);
    return type;
}

CField* AddField(CProjData& p, const std::string& name, FieldType type, float w, float l,
                 const CVector3D& at) {
    auto* field = new CField;
    field->SetName(name);
    field->SetType(type);
    field->SetWidth(w);
    field->SetLength(l);
    field->GetPlacement().SetPosition(at, 1);
    p.GetFields().Add(field);
    return field;
}

// A grid coupled to a field is laid out over it unless its rule is "no rule".
CGrid* AddGrid(CProjData& p, const std::string& name, const CVector3D& a, const CVector3D& b,
               const CVector3D& c, CField* field,
               PointRuleMethod method = PointRuleMethod::PointsLeading) {
    // A grid read from a file holds its points rounded to centimetres; so
    // does this one, so that its image does not change once read.
    CVector3D points[] = {a, b, c};
    for (CVector3D& point : points)
        point.Round();
    auto* grid = new CGrid;
    grid->SetName(name);
    grid->SetPointA(points[0]);
    grid->SetPointB(points[1]);
    grid->SetPointC(points[2]);
    grid->SetPointsAB(5);
    grid->SetPointsAC(4);
    grid->GetRule().SetMethod(method);
    // The layout over the field comes last, when the rule, counts and field are all set. Without a
    // field the grid keeps the rounded corners given.
    if (field) {
        grid->SetCoupling(GridCoupling::Field);
        grid->SetField(field);
        grid->RegenerateFromField();
    }
    p.GetGrids().Add(grid);
    return grid;
}

// The calculation is made from a finished definition. An observer or R-table is added afterwards
// by changing a copy of the definition and setting it again, as BuildFullProject does.
CCalc* AddCalc(CProjData& p, const std::string& name, CGrid* grid, CSwiMod* mode, CalcKind kind) {
    CCalcDef def(grid, mode);
    def.SetName(name);
    def.SetKind(kind);
    auto* calc = new CCalc(def);
    p.GetCalcs().Add(calc);
    return calc;
}

} // namespace

std::unique_ptr<CProjData> BuildFullProject() {
    auto p = std::make_unique<CProjData>();
    // The order of the two modes matters: the AddLum calls below name them by index, 0 for "*" and
    // 1 for "Evening".
    p->GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
    p->GetSwiMods().Add(new CSwiMod(nullptr, "Evening", 1000.0f, 0));
    CRoom room;
    room.SetWidth(10.0f);
    room.SetLength(8.0f);
    room.SetHeight(3.0f);
    room.SetPosition(CVector3D(1.0, 2.0, 0.0));
    room.SetReflectance(0, 0.2f);
    room.SetReflectance(1, 0.7f);
    p->ChangeRoom(room);
    CSwiMod* all = p->GetSwiMods().GetAt(0);
    CSwiMod* evening = p->GetSwiMods().GetAt(1);

    CLumType* typeA = AddType(*p, "Type A");
    CLumType* typeB = AddType(*p, "Type B");
    CLumType* typeC = AddType(*p, "Type C");

    auto* arr = new CArr;
    arr->SetName("Block");
    arr->SetLumType(typeA);
    arr->SetBlock(2, 3.0f, 2, 2.5f);
    CListLum generated;
    arr->GenerateLums(generated);
    p->AddArrToSwiMod(arr, 0, 1.0f);
    for (int16_t i = 0; i < generated.GetCount(); ++i)
        p->AddLum(generated.GetAt(i), 0, 1.0f);
    // The project holds the four luminaires (2 x 2) now, so the temporary list lets go of them
    // before it is destroyed.
    generated.RemoveAll();

    auto* lumB = new CLum(CVector3D(4.0, 5.0, 2.8), typeB);
    p->AddLum(lumB, 0, 1.0f);
    // The same luminaire is in both modes, at full level in "*" and at half level in "Evening".
    // Type C's luminaire below is in "Evening" only.
    p->AddLum(lumB, 1, 0.5f);
    auto* lumC = new CLum(CVector3D(2.0, 3.0, 2.8), typeC);
    lumC->SetSymmetry(3, 6.0f, 6.0f);
    lumC->SetQuantity(2);
    p->AddLum(lumC, 1, 1.0f);

    CField* court = AddField(*p, "Court", FieldType::Tennis, 10.97f, 23.77f, CVector3D(30, 20, 0));
    CField* road =
        AddField(*p, "Road", FieldType::SingleCarriageway, 7.5f, 40.0f, CVector3D(60, 20, 0));
    road->SetLanes(2);

    CGrid* floor = AddGrid(*p, "Floor", CVector3D(1.5, 2.5, 0.8), CVector3D(10.5, 2.5, 0.8),
                           CVector3D(1.5, 9.5, 0.8), nullptr);
    auto* shape = new CShape;
    shape->SetName("Desk");
    shape->SetWidth(1.0f);
    shape->SetLength(2.0f);
    shape->SetOrigin(CVector2D(1.0f, 1.0f));
    floor->GetShapes().Add(shape);
    CGrid* courtGrid = AddGrid(*p, "Court", CVector3D(25, 10, 0), CVector3D(35, 10, 0),
                               CVector3D(25, 30, 0), court, PointRuleMethod::NoRule);
    CGrid* roadGrid =
        AddGrid(*p, "Road", CVector3D(56, 0, 0), CVector3D(64, 0, 0), CVector3D(56, 40, 0), road);

    auto* driver = new CObserver("Driver", CVector3D(58.0, -60.0, 1.5), 0);
    auto* window = new CObserver("Window", CVector3D(0.0, 40.0, 5.0), 0);
    p->GetObservers().Add(driver);
    p->GetObservers().Add(window);

    CRTable* rCalc = MakeRTable("R used by calc", 1);
    CRTable* rScheme = MakeRTable("R used by scheme", 2);
    // The table nothing refers to goes in first, so the two used ones are at positions 1 and 2.
    // One is used by the road luminance calculation, the other by two of the road schemes.
    p->GetRTables().Add(MakeRTable("R unused", 3));
    p->GetRTables().Add(rCalc);
    p->GetRTables().Add(rScheme);

    AddCalc(*p, "Floor E", floor, all, CalcKind::Illuminance);
    CCalc* roadL = AddCalc(*p, "Road L", roadGrid, all, CalcKind::RoadLuminance);
    CCalcDef roadDef(roadL->GetDefinition());
    roadDef.SetObserver(driver);
    roadDef.SetRTable(rCalc);
    roadL->SetDefinition(roadDef);
    CCalc* glare = AddCalc(*p, "Glare", courtGrid, evening, CalcKind::GlareRating);
    CCalcDef glareDef(glare->GetDefinition());
    glareDef.SetObserver(window);
    glare->SetDefinition(glareDef);

    const CLumType* schemeTypes[] = {typeA, typeB, typeC};
    // Three schemes with spacings of 25, 30 and 35 m. The middle one has no R-table, and it is the
    // one made current below, so the null reference is covered as well.
    for (int i = 0; i < 3; ++i) {
        auto* scheme = new CRoadScheme;
        scheme->SetLumType(const_cast<CLumType*>(schemeTypes[i]));
        scheme->SetRTable(i == 1 ? nullptr : rScheme);
        scheme->SetSpacing(25.0f + 5.0f * static_cast<float>(i));
        p->GetRoadSchemes().Add(scheme);
    }
    p->SetCurrentRoadSchemeIndex(1);
    CRoadProfile profile;
    CListLumType profileTypes;
    profileTypes.Add(typeA);
    profileTypes.Add(typeC);
    profile.SetLumTypes(profileTypes);
    // The types belong to the project; the local list only borrowed them to fill the profile.
    profileTypes.RemoveAll();
    profile.SetRequirementsUsage(kRequirementsDualLevel);
    p->SetRoadProfile(profile);

    auto* wall = new CObstacle;
    wall->SetName("Wall");
    wall->SetKind(ObstacleKind::Block);
    wall->SetLength(4.0f);
    wall->SetWidth(0.3f);
    wall->SetHeight(2.0f);
    wall->GetPlacement().SetPosition(CVector3D(3.0, 4.0, 0.0), 1);
    p->AddObstacle(wall);
    auto* shed = new CObstacle;
    shed->SetName("Shed");
    shed->SetKind(ObstacleKind::PolygonBlock);
    shed->SetHeight(2.5f);
    shed->SetCastsShadow(0);
    // A triangle with sides of 3 m and 2 m along the axes, so the outline is not the plain
    // rectangle a block would have.
    CPointList outline;
    outline.GetPoints().Add(CVector3D(0, 0, 0));
    outline.GetPoints().Add(CVector3D(3, 0, 0));
    outline.GetPoints().Add(CVector3D(0, 2, 0));
    shed->SetOutline(outline);
    p->AddObstacle(shed);

    auto* frame = new CDrawing;
    frame->SetName("Frame");
    frame->SetWidth(2.0f);
    frame->SetHeight(1.0f);
    p->GetDrawings().Add(frame);
    auto* label = new CDrawing;
    label->SetName("Label");
    label->SetKind(DrawingKind::Text);
    label->SetText("Entrance");
    p->GetDrawings().Add(label);

    p->GetMICalcs().Add(new CMICalculation(window, all, 2500.0f));
    p->GetTICalcs().Add(new CTICalculation(driver, evening, road, 1.0f));

    // The options are changed in a copy and applied as a whole. The shown mode has to be a mode of
    // this same project, as the options hold only a pointer to it.
    CProjOpt options(p->GetProjOpt());
    options.shownSwiMod = evening;
    options.saveResults = 1;
    p->ApplyProjOpt(options);
    return p;
}

// Solves the room for each mode first, then runs the calculations, then the MI and TI ones.
// Returns an empty text when done; the first failure in the room or in a calculation ends the run
// and returns its name and engine code.
std::string ComputeProject(CProjData& project) {
    const CProjOpt& options = project.GetProjOpt();
    const float maintenance = project.GetMaintenanceFactor();
    uint32_t code = 0;
    CListSwiMod& modes = project.GetSwiMods();
    // HasRoom in the condition keeps the body from using a missing room. Modes without room
    // results are passed over.
    for (int16_t i = 0; i < modes.GetCount() && project.HasRoom(); ++i)
        if (modes.GetAt(i)->GetRoomResults() &&
            !project.GetRoom()->SolveInterReflection(*modes.GetAt(i), options.lumSplitUp,
                                                     maintenance, {}, code))
            return "room, mode " + modes.GetAt(i)->GetName() + ": " + std::to_string(code);
    for (int16_t i = 0; i < project.GetCalcs().GetCount(); ++i) {
        CCalc* calc = project.GetCalcs().GetAt(i);
        if (!calc->Calculate(options.lumSplitUp, options.interpolationMode, maintenance,
                             project.GetObstacles(), {}, {}, code))
            return calc->GetName() + ": " + std::to_string(code);
    }
    for (int16_t i = 0; i < project.GetMICalcs().GetCount(); ++i)
        project.GetMICalcs().GetAt(i)->Compute(project);
    for (int16_t i = 0; i < project.GetTICalcs().GetCount(); ++i)
        project.GetTICalcs().GetAt(i)->Compute(project);
    return {};
}

// The first luminaire in list order whose type has this name, or null. Luminaires without a type
// are skipped, and the project keeps ownership of the result.
CLum* LumOfType(const CProjData& project, const std::string& typeName) {
    for (int16_t i = 0; i < project.GetLums().GetCount(); ++i) {
        const CLumType* type = project.GetLums().GetAt(i)->GetLumType();
        if (type && type->GetName() == typeName)
            return project.GetLums().GetAt(i);
    }
    return nullptr;
}

// Lays n luminaires of one shared type in rows of 100, 0.5 m apart, at 3 m height. With n = 250
// the last one, i = 249, is at x = 24.5 and y = 1.0.
std::unique_ptr<CProjData> BuildLuminaireProject(int n) {
    auto p = std::make_unique<CProjData>();
    p->GetSwiMods().Add(new CSwiMod(nullptr, "*", 4000.0f, 0));
    auto* type = new CLumType;
    type->SetName("Downlight");
    p->AddLumType(type);
    for (int i = 0; i < n; ++i) {
        auto* lum = new CLum(CVector3D(0.5 * (i % 100), 0.5 * (i / 100), 3.0), type);
        p->AddLum(lum, 0, 1.0f);
    }
    return p;
}

// Writes the project record by hand, part by part, in the order that belongs to the tag. Each step
// runs only while ok holds, and a failure returns an empty vector. The scheme index comes from the
// caller rather than the project, so an image can carry an index the project does not have.
std::vector<uint8_t> WriteProjectVersion(const CProjData& p, int16_t tag, int16_t currentScheme,
                                         int32_t edition) {
    CObjArchive ar(kArchiveWrite, ProjectSignature(edition), edition, nullptr, 0,
                   kProjectVersionText);
    int16_t written = 0;
    bool ok = ar.WriteHeader() == kHeaderOk && ar.WriteObjectHeader(&p, tag, written);
    // Under 6902 the room is written without a reference before it, so the project must have one.
    // Other tags write the reference first and the room's record only if there is a room.
    if (tag == 6902)
        ok = ok && p.GetRoom()->Write(ar); // the room's own record
    else
        ok = ok && ar.WriteReference(p.GetRoom()) && (!p.GetRoom() || p.GetRoom()->Write(ar));
    ok = ok && p.GetProjOpt().Write(ar) && p.GetProjInfo().Write(ar) &&
         p.GetCostParams().Write(ar) && p.GetRepLayout().Write(ar);
    ok = ok && (tag < 6903 || p.GetFields().Write(ar));
    ok = ok && p.GetDrawings().Write(ar) && p.GetLumTypes().Write(ar) && p.GetLums().Write(ar) &&
         p.GetArrs().Write(ar) && p.GetSwiMods().Write(ar) && p.GetGrids().Write(ar);
    ok = ok && (tag < 6903 || p.GetRTables().Write(ar));
    // The same switch as in the options record written above, so the image's options agree with
    // what the calculation lists are told to save.
    const int16_t save = p.GetProjOpt().saveResults;
    ok = ok && p.GetObservers().Write(ar) && p.GetCalcs().WriteCalcs(ar, save);
    if (tag >= 6904)
        ok = ok && p.GetRoadSchemes().Write(ar) && ar.WriteShort(&currentScheme) &&
             p.GetRoadProfile().Write(ar);
    // Obstacles start at 6906, so 6905 writes the same parts as 6904 and differs only in the tag.
    ok = ok && (tag < 6906 || p.GetObstacles().Write(ar));
    if (tag >= 6907)
        ok = ok && p.GetMICalcs().Write(ar, save) && p.GetTICalcs().Write(ar, save);
    if (!ok)
        return {};
    return std::vector<uint8_t>(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

// Removes the newest parts first, each test adding to the ones before: 6904 loses the MI and TI
// calculations and the obstacles but keeps schemes, fields and R-tables. The TI calculation refers
// to the road field, so it is gone before the fields are deleted.
std::unique_ptr<CProjData> ProjectForVersion(int16_t tag) {
    auto p = BuildFullProject();
    if (tag < 6907) {
        p->DeleteAllMICalcs();
        p->DeleteAllTICalcs();
    }
    if (tag < 6906)
        while (!p->GetObstacles().IsEmpty())
            p->DeleteObstacleAt(0);
    if (tag < 6904) {
        // RemoveRoadScheme hands the scheme back, so it is deleted here. The schemes must go
        // before the purge below, since two of them still use an R-table.
        while (!p->GetRoadSchemes().IsEmpty())
            delete p->RemoveRoadScheme(0);
        p->GetRoadProfile() = CRoadProfile();
    }
    if (tag < 6903) {
        // Deleting the fields takes their grids and calculations along; the
        // R-tables are then unused.
        while (!p->GetFields().IsEmpty())
            p->DeleteField(0);
        p->PurgeUnusedRTables();
    }
    return p;
}

// Null stands both for an image the edition does not accept and for one that fails to load. The
// kind of the file is read but not passed on.
std::unique_ptr<CProjData> ReadProjectOrNull(const std::vector<uint8_t>& image, int32_t edition) {
    std::unique_ptr<CProjData> read;
    int32_t kind = -1;
    if (ReadProjectImage(image.data(), static_cast<int32_t>(image.size()), edition, read, kind) !=
        kProjectLoaded)
        return nullptr;
    return read;
}
