//-----------------------------------------------------------------------------
// The project root: it owns the room, the project options, information, cost
// parameters and report layout, and every model object in its lists. Edits
// of objects that already belong to the project go through it, so that
// references stay consistent and exactly the dependent results become
// invalid. Its record (class 69) is the body of a project file.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/drawing.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/lum_type.h"
#include "road/list_r_table.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"

class CCostParams;
class CListMICalculation;
class CListTICalculation;
class CObjArchive;
class CProjInfo;
class CProjOpt;
class CRepLayout;
class CRoom;

// Results of the range checks of objects against the room.
constexpr int16_t kInRoom = 0;
constexpr int16_t kOutsideRoom = 1;
constexpr int16_t kOutsideLimits = 2;
// AddArrToSwiMod: the mode index names no mode.
constexpr int16_t kBadSwiModIndex = 4;

// Every coordinate of a project lies within ±this many metres.
constexpr float kProjectLimitM = 1000.0f;

class CProjData {
public:
    static constexpr int16_t kClassNumber = 69;
    static constexpr int16_t kArchiveTag = 6907;
    static constexpr int16_t kOldestArchiveTag = 6902;

    // No room, default records, empty lists, a default road profile, no
    // current road scheme, no switching mode.
    CProjData();
    CProjData(const CProjData&) = delete;
    CProjData& operator=(const CProjData&) = delete;
    // Deletes the room, the records and every element of every list.
    ~CProjData();

    // --- persistence ---
    // The project file body after the archive header: 6902 to 6907 are
    // read (a later tag as 6907). Meant for a fresh root: on failure what
    // was read so far stays. Fails unless every object the archive created
    // ended up owned by the project.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // Writes version 6907 with only the R-tables in use. Fails, writing no
    // image that could not be read back, when an R-table in use has no
    // values or is not one of the project's.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

    // --- members; the lists own their elements through the project ---
    CRoom* GetRoom() const { return m_room.get(); }
    CProjOpt& GetProjOpt() { return *m_projOpt; }
    const CProjOpt& GetProjOpt() const { return *m_projOpt; }
    CProjInfo& GetProjInfo() { return *m_projInfo; }
    const CProjInfo& GetProjInfo() const { return *m_projInfo; }
    CCostParams& GetCostParams() { return *m_costParams; }
    const CCostParams& GetCostParams() const { return *m_costParams; }
    CRepLayout& GetRepLayout() { return *m_repLayout; }
    const CRepLayout& GetRepLayout() const { return *m_repLayout; }
    CListField& GetFields() { return m_fields; }
    const CListField& GetFields() const { return m_fields; }
    CListDrawing& GetDrawings() { return m_drawings; }
    const CListDrawing& GetDrawings() const { return m_drawings; }
    CListLumType& GetLumTypes() { return m_lumTypes; }
    const CListLumType& GetLumTypes() const { return m_lumTypes; }
    CListLum& GetLums() { return m_lums; }
    const CListLum& GetLums() const { return m_lums; }
    CListArr& GetArrs() { return m_arrs; }
    const CListArr& GetArrs() const { return m_arrs; }
    CListSwiMod& GetSwiMods() { return m_swiMods; }
    const CListSwiMod& GetSwiMods() const { return m_swiMods; }
    CListGrid& GetGrids() { return m_grids; }
    const CListGrid& GetGrids() const { return m_grids; }
    CListRTable& GetRTables() { return m_rTables; }
    const CListRTable& GetRTables() const { return m_rTables; }
    CListObs& GetObservers() { return m_observers; }
    const CListObs& GetObservers() const { return m_observers; }
    CListCalc& GetCalcs() { return m_calcs; }
    const CListCalc& GetCalcs() const { return m_calcs; }
    CListRoadScheme& GetRoadSchemes() { return m_roadSchemes; }
    const CListRoadScheme& GetRoadSchemes() const { return m_roadSchemes; }
    CRoadProfile& GetRoadProfile() { return m_roadProfile; }
    const CRoadProfile& GetRoadProfile() const { return m_roadProfile; }
    CListObstacle& GetObstacles() { return m_obstacles; }
    const CListObstacle& GetObstacles() const { return m_obstacles; }
    CListMICalculation& GetMICalcs() { return *m_miCalcs; }
    const CListMICalculation& GetMICalcs() const { return *m_miCalcs; }
    CListTICalculation& GetTICalcs() { return *m_tiCalcs; }
    const CListTICalculation& GetTICalcs() const { return *m_tiCalcs; }

    // --- room ---
    // Creates a default room when there is none; then gives every switching
    // mode new, not yet computed results for the room.
    void EnsureRoom();
    // A room with width, length and height above 0.
    int16_t HasRoom() const;
    // kInRoom when the room lies within the project limits, else kOutsideLimits.
    int16_t CheckRoomInLimits(const CRoom& room) const;
    // Takes over the edited room; creates the room first when there is none.
    void ChangeRoom(const CRoom& edited);

    // --- switching modes and their members ---
    // Puts a luminaire that is not in the list at its front, then
    // AddLumToSwiMod: 0. A full list takes nothing: 1, and the caller keeps
    // the luminaire.
    int16_t AddLum(CLum* lum, int16_t modeIndex, float level);
    void AddLumToSwiMod(int16_t modeIndex, CLum* lum, float level);
    // kBadSwiModIndex for a bad index; otherwise 1 when the arrangement was
    // in the list already, 0 when it is appended now. The arrangement
    // becomes a member of the mode (again, when it was one).
    int16_t AddArrToSwiMod(CArr* arr, int16_t modeIndex, float level);
    void RemoveLumFromSwiMod(int16_t modeIndex, CLum* lum);
    void RemoveArrFromSwiMod(int16_t modeIndex, CArr* arr);
    // Deletes the mode, its calculations and obtrusive-light calculations
    // and the members no other mode holds. A bad index does nothing.
    void DeleteSwiMod(int16_t modeIndex);
    void SetSwiModBurningHours(int16_t modeIndex, float hours);
    // Room results and every result computed for the mode; all modes for null.
    void InvalidateSwiModResults(CSwiMod* mode);

    // --- luminaires, arrangements, luminaire types ---
    // Takes the luminaire out of its modes and of the list; the caller
    // deletes what is returned (null when it was not in the list).
    CLum* RemoveLum(CLum* lum);
    // Takes the arrangement out of its modes and the list and deletes its
    // luminaires; the caller deletes what is returned.
    CArr* RemoveArr(CArr* arr);
    // Deletes the arrangement; its luminaires stay as individual ones.
    void UngroupArr(CArr* arr);
    void InvalidateLumResults(CLum* lum);
    int16_t HasResultsForLum(const CLum* lum) const;
    // Appends the type unless it, or a type of its name, is there: 1 when added.
    int16_t AddLumType(CLumType* type);
    void InvalidateLumTypeResults(CLumType* type);
    int16_t GetLumTypeIndex(const CLumType* type) const;
    int16_t IsLumTypeUsed(const CLumType* type) const;
    // Deletes the type with its luminaires and arrangements. 1; a bad index
    // does nothing and gives 0.
    int16_t DeleteLumType(int16_t index);

    // --- fields, grids, calculations, drawings ---
    void ChangeField(int16_t index, const CField& edited);
    void DeleteField(int16_t index);
    void ChangeGrid(int16_t index, const CGrid& edited);
    void DeleteGrid(int16_t index);
    void SetCalc(int16_t index, const CCalc& calc);
    void DeleteCalc(int16_t index);
    void SortCalcsLike(const CListCalc& order);
    void DeleteDrawing(int16_t index);

    // --- observers and obstacles ---
    void SetObserverName(int16_t index, const std::string& name);
    void MoveObserver(int16_t index, const CVector3D& position);
    void DeleteObserver(int16_t index);
    int16_t IsObserverUsed(const CObserver* observer) const;
    // The project owns the obstacle afterwards: 1; 0 when the list is full
    // (the caller keeps it).
    int16_t AddObstacle(CObstacle* obstacle);
    void ChangeObstacle(int16_t index, const CObstacle& edited);
    void DeleteObstacleAt(int16_t index);
    void DeleteObstacle(CObstacle* obstacle);

    // --- obtrusive-light calculations ---
    void DeleteMICalc(int16_t index);
    void DeleteTICalc(int16_t index);
    void DeleteAllMICalcs();
    void DeleteAllTICalcs();

    // --- options ---
    // Takes over the edited options and invalidates what their change affects.
    void ApplyProjOpt(const CProjOpt& options);
    float GetMaintenanceFactor() const;

    // --- road design ---
    // 1 when the current index names a road scheme.
    int16_t HasCurrentRoadScheme() const;
    int16_t GetCurrentRoadSchemeIndex() const { return m_currentRoadScheme; }
    // The scheme at the current index; null when there is none.
    CRoadScheme* GetCurrentRoadScheme() const;
    void SetCurrentRoadSchemeIndex(int16_t index) { m_currentRoadScheme = index; }
    // Takes scheme i out of the list and keeps the current index on the same
    // scheme; the caller deletes what is returned. A bad index changes nothing.
    CRoadScheme* RemoveRoadScheme(int16_t index);
    // Clears the computed flag of the schemes of the type, or of every scheme
    // (null, or a user-placed luminaire of the type).
    void InvalidateRoadSchemes(const CLumType* type);
    void SetRoadProfile(const CRoadProfile& profile);
    int16_t IsRTableUsed(const CRTable* table) const;
    // Removes and deletes every R-table no calculation and no scheme uses.
    void PurgeUnusedRTables();
    int16_t HasUserLums() const;
    int16_t HasUserCalcs() const;
    void ClearRoadGeneratedFlags();
    void ClearCalcRoadGeneratedFlags();
    void ClearObserverRoadGeneratedFlags();
    void ClearGridRoadGeneratedFlags();
    void ClearFieldRoadGeneratedFlags();
    void ClearArrRoadGeneratedFlags();
    void ClearLumRoadGeneratedFlags();

    // --- range checks: kInRoom or kOutsideRoom with a room, kInRoom or
    // kOutsideLimits without ---
    int16_t CheckDrawingInRoom(const CDrawing& drawing) const;
    int16_t CheckArrInRoom(const CArr& arr) const;
    int16_t CheckFieldInRoom(const CField& field) const;
    int16_t CheckGridInRoom(const CGrid& grid) const;
    int16_t CheckLumInRoom(const CLum& lum) const;
    int16_t CheckObsInRoom(const CObserver& observer) const;
    int16_t CheckObstacleInRoom(const CObstacle& obstacle) const;
    int16_t CheckCalcInRoom(const CCalcDef& definition, const CGrid& grid) const;

    // --- counts (quantity × placements) and power totals (W) ---
    int32_t CountLumsOfType(const CLumType* type) const;
    int32_t CountIndividualLumsOfType(const CLumType* type) const;
    int32_t CountLumsOfTypeInArr(const CLumType* type, const CArr* arr) const;
    int32_t CountLumsOfTypeInSwiMod(const CLumType* type, const CSwiMod& mode) const;
    int32_t CountLumsInSwiMod(const CSwiMod& mode) const;
    int16_t IsArrPowerKnown(const CArr* arr) const;
    double GetArrPower(const CArr* arr) const;
    int16_t IsTotalPowerKnown() const;
    double GetTotalPower() const;

private:
    // The box the range checks use and the verdict for an object outside it.
    void RoomBox(CVector3D& a, CVector3D& b, int16_t& outside) const;
    template <class T> int16_t CheckInRoom(const T& object) const;
    // Invalidates the MI calculations whose results list the luminaire, so
    // that none keeps it after it is deleted.
    void ForgetLumResults(const CLum* lum);
    // Invalidates, or deletes, the MI and TI calculations of the observer
    // or of the mode (either may be null).
    void InvalidateObtrusiveOf(const CObserver* observer, const CSwiMod* mode);
    void DeleteObtrusiveOf(const CObserver* observer, const CSwiMod* mode);
    // Calculation, MI and TI results of everything, without the room results.
    void InvalidateAllCalcResults();
    // Removes and deletes the calculations for which the test holds.
    void DeleteCalcsWhere(const std::function<bool(const CCalc&)>& test);
    // Files before 6903 have no R-table list: the records of the R-tables
    // their calculations use come with the calculations. Such a table (in
    // any version) becomes the project's.
    void AdoptRTables(CObjArchive& ar);
    // After reading a file of version 6904 or older.
    void TakeOldFinanceValues();
    // The results fed by the values the read did not take as stored
    // (CObjArchive::GetReadChanges), each invalidated as an edit of the
    // value invalidates them (the row's Feeds, project/bounded_fields.h).
    void InvalidateReadChanges(const CObjArchive& ar);
    // What a change of the room's dimensions, position, accuracy,
    // divisions or reflectances invalidates.
    void InvalidateRoomDependents();
    // What a change of the maintenance factor or the sub-source switch
    // invalidates: every result.
    void InvalidateEveryResult();

    std::unique_ptr<CRoom> m_room;
    std::unique_ptr<CProjOpt> m_projOpt;
    std::unique_ptr<CProjInfo> m_projInfo;
    std::unique_ptr<CCostParams> m_costParams;
    std::unique_ptr<CRepLayout> m_repLayout;
    CListField m_fields;
    CListDrawing m_drawings;
    CListLumType m_lumTypes;
    CListLum m_lums;
    CListArr m_arrs;
    CListSwiMod m_swiMods;
    CListGrid m_grids;
    CListRTable m_rTables;
    CListObs m_observers;
    CListCalc m_calcs;
    CListRoadScheme m_roadSchemes;
    int16_t m_currentRoadScheme = -1;
    CRoadProfile m_roadProfile;
    CListObstacle m_obstacles;
    std::unique_ptr<CListMICalculation> m_miCalcs;
    std::unique_ptr<CListTICalculation> m_tiCalcs;
};
