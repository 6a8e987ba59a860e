//-----------------------------------------------------------------------------
// The inter-reflection results of one switching mode: mean illuminance and
// luminance of each room surface, the exitance of every patch and the
// room's unified glare rating. Patch values are never stored, so results
// read from a file count as not computed until the room is solved again.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/room.h"

class CObjArchive;

class CRoomResults {
public:
    static constexpr int16_t kClassNumber = 70;
    static constexpr int16_t kArchiveTag = 7004;
    static constexpr int16_t kFirstArchiveTag = 7002;

    CRoomResults() = default;
    explicit CRoomResults(CRoom* room) : m_room(room) {}
    CRoomResults(const CRoomResults&) = delete;
    CRoomResults& operator=(const CRoomResults&) = delete;

    // The room the results belong to (not owned).
    CRoom* GetRoom() const { return m_room; }
    // All three parts valid: surfaces, patches and UGR.
    bool IsComputed() const { return m_surfacesValid && m_patchesValid && m_ugrValid; }
    int16_t AreSurfaceValuesValid() const { return m_surfacesValid; }
    int16_t ArePatchValuesValid() const { return m_patchesValid; }
    int16_t IsUGRValid() const { return m_ugrValid; }
    // Clears the three valid flags; the values stay.
    void Invalidate() { m_surfacesValid = m_patchesValid = m_ugrValid = 0; }

    // Mean values of a surface (lux, cd/m²); 0 for a bad index.
    float GetIlluminance(int surface) const;
    float GetLuminance(int surface) const;
    void SetSurfaceValues(const float illuminances[kRoomSurfaces],
                          const float luminances[kRoomSurfaces]);
    // Exitance of each patch, lm/m², in patch order.
    const std::vector<float>& GetPatchValues() const { return m_patchValues; }
    int32_t GetPatchValueCount() const { return static_cast<int32_t>(m_patchValues.size()); }
    void SetPatchValues(const float* values, int32_t n);
    // -1 when the room's luminaires do not allow the table method.
    float GetUGR() const { return m_ugr; }
    void SetUGR(float ugr);
    // Relative residual |b − A x| / |b| that the last solve of the patch
    // system reached, or -1 when there was none. Above the solver's accuracy
    // the patch values are the last iterate of a solve that did not
    // converge. Kept in memory only.
    double GetSolverResidual() const { return m_solverResidual; }
    void SetSolverResidual(double residual) { m_solverResidual = residual; }

    // The record (class 70): 7002 to 7004 are read, 7004 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    int16_t m_surfacesValid = 0;
    int16_t m_patchesValid = 0;
    std::array<float, kRoomSurfaces> m_illuminances = {};
    std::array<float, kRoomSurfaces> m_luminances = {};
    std::vector<float> m_patchValues;
    int16_t m_ugrValid = 0;
    float m_ugr = 0.0f;
    double m_solverResidual = -1.0;
    CRoom* m_room = nullptr;
};
