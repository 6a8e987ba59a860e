//-----------------------------------------------------------------------------
// The room: a rectangular box with six diffusely reflecting surfaces, its
// working plane, border zones and inter-reflection accuracy, the patch
// divisions derived from that accuracy, and the storage of the
// inter-reflection solution (patch matrix, patch reflectances and areas).
// Surfaces: 0 floor, 1 ceiling, 2 left, 3 right, 4 front, 5 back wall.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/numbers.h"
#include "base/vector.h"
#include "calc/calculation.h"

class CGrid;
class CObjArchive;
class CSwiMod;
struct QMatrix;

constexpr int kRoomSurfaces = 6;

// Why the table UGR of a switching mode's luminaires cannot be computed.
enum class RoomUGRRefusal {
    None,           // it can be
    NoLuminaires,   // the mode has none
    LowRoom,        // the room is no higher than the eyes
    MixedTypes,     // the luminaires are not all of one type
    MixedHeights,   // they do not all hang at one height
    NotUpright,     // one is tilted, or turned by other than a right angle
    NoLuminousArea, // their type has no luminous area
    Asymmetric,     // their type's light is not symmetric about C0-C180 and C90-C270
    LowLuminaires,  // they hang no higher than the eyes
    Other,          // a luminaire without type or data
};

// The refusal and, for NoLuminousArea and Asymmetric, the type it is about.
struct RoomUGRCheck {
    RoomUGRRefusal refusal = RoomUGRRefusal::None;
    const CLumType* type = nullptr;
};
// Accuracy codes: the automatic ones aim at 96, 400 and 1600 patches.
constexpr int16_t kRoomAccuracyNormal = 1;
constexpr int16_t kRoomAccuracyMedium = 2;
constexpr int16_t kRoomAccuracyHigh = 3;
constexpr int16_t kRoomAccuracyFree = 4;
// Most patches of a room: the inter-reflection system is solved for at most
// this many unknowns.
constexpr int32_t kMaxRoomPatches = 10000;
// A room of divisions nx, ny, nz has 2 (nx ny + nz (nx + ny)) patches: six
// at the fewest, and at most this many divisions along one axis, with one
// along each other.
constexpr int32_t kMinRoomPatches = 6;
constexpr int16_t kMaxRoomAxisDivisions = (kMaxRoomPatches - 2) / 4;
// Most divisions of a room's side that the advanced page takes (Free
// accuracy); the patch count of all three together must still stay within
// kMaxRoomPatches.
constexpr int16_t kMaxRoomDivisions = 100;
// The patch matrix build reports its progress whenever the threads have
// computed this many more form factors: some tens of milliseconds of one
// thread's work, so that Cancel is heard at once.
constexpr int64_t kPatchFactorsPerReport = 512;
// Lowest stored reflectance: no patch may reflect nothing.
constexpr float kMinReflectance = kFloatEpsilon;
// Highest reflectance the dialogs allow; a file's larger ones are cut to it.
constexpr float kMaxRoomReflectance = 0.95f;
// The required illuminance the room page takes, lux, and a new room's (none
// asked for yet); a file's outside the range reads as the latter.
constexpr float kMaxRequiredIlluminance = 100000.0f;
constexpr float kDefaultRequiredIlluminance = 0.0f;
// A room's width, length and height as the room page takes them and a
// calculation accepts them (CheckDimensions).
constexpr float kMinRoomSideM = 0.1f;
constexpr float kMaxRoomSideM = 1000.0f;

// Verdicts of CRoom::CheckDimensions.
constexpr int16_t kRoomDimensionsOk = 0;
constexpr int16_t kRoomDimensionOutOfRange = 1;
constexpr int16_t kRoomZonesTooWide = 2;
constexpr int16_t kRoomZonesTooLong = 3;

class CRoom {
public:
    static constexpr int16_t kClassNumber = 71;
    static constexpr int16_t kArchiveTag = 7106;
    static constexpr int16_t kFirstArchiveTag = 7102;

    CRoom() = default;
    // Every setting of the other room; no solution.
    CRoom(const CRoom& other);
    CRoom& operator=(const CRoom&) = delete;
    ~CRoom();

    // Copies every setting; the solution is dropped when the geometry,
    // divisions or reflectances change.
    void Assign(const CRoom& other);
    // Whether every setting Assign copies is the same in both rooms (exact
    // comparison); the solutions take no part.
    bool HasSameSettings(const CRoom& other) const;

    float GetWidth() const { return m_width; }
    float GetLength() const { return m_length; }
    float GetHeight() const { return m_height; }
    void SetWidth(float width);
    void SetLength(float length);
    void SetHeight(float height);
    float GetWorkingPlaneHeight() const { return m_workingPlane; }
    void SetWorkingPlaneHeight(float h) { m_workingPlane = h; }
    const CVector3D& GetPosition() const { return m_position; }
    void SetPosition(const CVector3D& p) { m_position = p; }
    float GetRequiredIlluminance() const { return m_requiredIlluminance; }
    void SetRequiredIlluminance(float lux) { m_requiredIlluminance = lux; }
    int16_t GetComputeUGR() const { return m_computeUGR; }
    void SetComputeUGR(int16_t on) { m_computeUGR = on; }
    int16_t GetAccuracy() const { return m_accuracy; }
    void SetAccuracy(int16_t accuracy);
    int16_t GetDivisionsX() const { return m_nx; }
    int16_t GetDivisionsY() const { return m_ny; }
    int16_t GetDivisionsZ() const { return m_nz; }
    // Divisions below 1 are refused (no change).
    void SetDivisionsX(int16_t n);
    void SetDivisionsY(int16_t n);
    void SetDivisionsZ(int16_t n);
    int16_t GetSubDivisionsX() const { return m_sx; }
    int16_t GetSubDivisionsY() const { return m_sy; }
    int16_t GetSubDivisionsZ() const { return m_sz; }
    void SetSubDivisions(int16_t sx, int16_t sy, int16_t sz) { m_sx = sx, m_sy = sy, m_sz = sz; }
    // 2 × (nx·ny + nz·(nx + ny)).
    int32_t GetPatchCount() const { return m_patchCount; }
    // The stored reflectance, but at least kMinReflectance.
    float GetReflectance(int surface) const;
    void SetReflectance(int surface, float reflectance);
    int16_t GetBorderZones() const { return m_zonesOn; }
    void SetBorderZones(int16_t on) { m_zonesOn = on; }
    // Zone widths (metres) along the left, right, front and back wall.
    float GetZone(int side) const;
    void SetZone(int side, float width);

    bool HasDimensions() const;
    // kRoomDimensionsOk (true) or the first verdict that fails.
    bool CheckDimensions(int16_t& code) const;
    bool IsWorkingPlaneValid() const;
    bool IsPatchCountValid() const;
    // The position that puts the room's middle on the origin in plan:
    // (−width / 2, −length / 2) rounded to whole centimetres (halves away
    // from zero), as the position edits show it, so that its walls stand at
    // centimetres, where the grids fitted to them are rounded; z as it is.
    CVector3D GetCentredPosition() const;
    // The corner opposite the position: position + (width, length, height),
    // the sum every test against the room's box takes.
    CVector3D GetFarCorner() const;
    // Position ≤ point ≤ far corner in all three coordinates, within the
    // slack of the model's one box test (CVector3D::IsInBox), so that what
    // the program fits to a wall or the ceiling, and a housing against a
    // wall, lies in the room.
    bool Contains(const CVector3D& point) const;
    // The calculation engine's room test: the grid's corners A, B, C and
    // B + C − A, raised by the height, all in the room (Contains).
    bool ContainsGrid(const CGrid& grid, float height) const;
    // Both corners lie in the box of a and b.
    bool LiesWithin(const CVector3D& a, const CVector3D& b) const;
    // Sample cells of one direct-light pass (before the matrix is built,
    // those the build will give).
    int32_t GetFinePatchCount() const;

    // Divisions for the accuracy (automatic ones only), then drops the
    // solution.
    void UpdatePatchDivisions();
    // Searches divisions whose patch count reaches the target.
    void SetDivisionsForAccuracy(int32_t target);

    // --- solution storage ---
    // Makes the matrix and the per-patch arrays for n patches; refuses
    // (false, nothing allocated) n outside 1 to kMaxRoomPatches.
    bool AllocatePatches(int32_t n);
    void FreePatches();
    bool HasSolution() const;
    int32_t GetAllocatedPatchCount() const { return m_allocated; }
    QMatrix* GetPatchMatrix() const { return m_matrix; }
    float* GetPatchReflectances() { return m_patchReflectances.data(); }
    float* GetPatchAreas() { return m_patchAreas.data(); }
    // The first patch of each surface, and the patch count last.
    std::array<int32_t, kRoomSurfaces + 1> GetSurfacePatchStart() const;
    // One value per patch, in patch order, into out.
    void FillPatchReflectances(float* out) const;
    void FillPatchAreas(float* out) const;

    // --- inter-reflection (room_inter_reflection.cpp) ---
    // Builds the patch matrix unless the room has a solution; 1 with code 0.
    // A room that cannot be divided (no finite dimensions, or more than
    // kMaxRoomPatches patches) gives 0 with kCalcErrorNoRoom. The progress
    // hears of every few thousand form factors (on the calling thread);
    // its 0 stops the build (0 with kCalcErrorStopped), leaving the room
    // without a solution.
    int16_t BuildPatchMatrix(const CalcProgress& progress, uint32_t& code);
    // Solves the inter-reflection for the switching mode into its room
    // results, unless they are computed: surface means, patch exitances and
    // the room UGR. 0 with the error code when stopped (3), when the direct
    // light fails (1, 2) or when the mode has no room results.
    int16_t SolveInterReflection(CSwiMod& mode, int16_t subSources, float maintenance,
                                 const CalcProgress& progress, uint32_t& code);
    // Direct illuminance (lux) of every patch from the mode's luminaires,
    // into out (one float per patch); obstacles cast no shadow on the room.
    int16_t CalcDirectPatchIlluminance(float* out, const CSwiMod& mode, int16_t subSources,
                                       float maintenance, const CalcProgress& progress,
                                       uint32_t& code) const;
    // Illuminance (lux) from the room surfaces at the point on the plane of
    // the given normal, from the mode's patch exitances. The normal should
    // lie along a room axis; its first nonzero component decides. 0 for a
    // zero normal and for results without patch values of this room.
    float GetIndirectIlluminance(const CSwiMod& mode, const CVector3D& point,
                                 const CVector3D& direction) const;
    // UGR of the mode's luminaires by the table method, or -1 when they do
    // not form a uniform installation of one area source above the eye.
    float CalcRoomUGR(const CSwiMod& mode) const;
    // Whether the table method applies to the mode's luminaires in this
    // room, and otherwise the first reason it does not, in the order
    // CalcRoomUGR tests them.
    RoomUGRCheck CheckRoomUGR(const CSwiMod& mode) const;

    // The record with its header; ReadBody reads after the header (the
    // class factory calls it as Read with the tag). 7102 to 7106 are read,
    // 7106 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag) { return ReadBody(ar, tag); }
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    // Fills the patch matrix of an allocated solution; false when the
    // progress said stop.
    bool FillPatchMatrix(const CalcProgress& progress);
    void CopySettings(const CRoom& other);
    void RecountPatches();
    // Stores a value the divisions depend on and recomputes them when it
    // differs.
    template <class T> void SetDividing(T& field, T value);
    // As SetDividing for a division; refuses n < 1.
    void SetDivision(int16_t& field, int16_t n);

    std::array<float, kRoomSurfaces> m_reflectances = {};
    float m_width = 0.0f;
    float m_length = 0.0f;
    float m_height = 0.0f;
    float m_workingPlane = 0.0f;
    CVector3D m_position;
    float m_requiredIlluminance = kDefaultRequiredIlluminance;
    int16_t m_computeUGR = 1;
    int16_t m_accuracy = kRoomAccuracyNormal;
    int16_t m_nx = 1, m_ny = 1, m_nz = 1;
    int16_t m_sx = 0, m_sy = 0, m_sz = 0;
    // Held in 32 bits: 100 divisions a side already make 60000 patches.
    int32_t m_patchCount = 6;
    int32_t m_allocated = 0;
    QMatrix* m_matrix = nullptr;
    std::vector<float> m_patchReflectances;
    std::vector<float> m_patchAreas;
    int16_t m_zonesOn = 0;
    std::array<float, 4> m_zones = {};
};

// Solves the patch system M x = rhs by conjugate gradients from the start
// values; out receives n values, the last iterate whether or not it reached
// the relative residual kPatchSystemAccuracy. Returns the relative residual
// reached. Before each iteration progress (when given) hears the work done
// so far, `done`; when it answers 0 the solve stops, out is left alone and
// the result is infinite.
constexpr double kPatchSystemAccuracy = 1e-8;
// Sample cells of the direct-light pass along a room side of `divisions`
// patches: at most half a metre each, and from 2 to 15.
int16_t RoomSampleCells(float side, int32_t divisions);
double SolvePatchSystem(QMatrix* matrix, int32_t n, const float* rhs, const float* start,
                        double* out, const CalcProgress& progress = {}, float done = 1.0f);
