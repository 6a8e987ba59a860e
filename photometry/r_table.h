//-----------------------------------------------------------------------------
// R-tables: the reduced luminance coefficient r of a road surface over tan γ
// and β, stored as r × 10000. Loaded from ".rtb" text files, referenced by
// road schemes and luminance calculations, stored in projects when in use.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/obj_archive.h"
#include "base/text_field.h"

// Longest table name; names are compared over this many characters.
constexpr int kRTableNameLength = 24;
// Bounds of the tan γ and β counts of a table.
constexpr int16_t kMinRTableCount = 2;
constexpr int16_t kMaxRTableCount = 201;
// Largest table value (r × 10000).
constexpr int32_t kMaxRTableValue = 32767;
// Largest Q0 of a table file.
constexpr double kMaxRTableQ0 = 0.4;
// Largest β of a table file, degrees.
constexpr double kMaxRTableBetaDeg = 180.0;

// Results of CRTable::ReadTextFile.
constexpr int16_t kRTableFileOk = 0;
constexpr int16_t kRTableFileCannotOpen = 1;
constexpr int16_t kRTableFileInvalid = 2;

class CRTable {
public:
    static constexpr int16_t kArchiveTag = 7402;

    CRTable() = default;

    const std::string& GetName() const { return m_name; }
    // Keeps at most kRTableNameLength characters.
    void SetName(const std::string& name) { m_name = CutText(name, kRTableNameLength); }
    float GetQ0() const { return m_q0; }
    void SetQ0(float q0) { m_q0 = q0; }
    int16_t GetTanCount() const { return m_tanCount; }
    int16_t GetBetaCount() const { return m_betaCount; }

    // Frees the arrays; both counts become 0.
    void Clear();
    // Clear, and the name becomes empty and Q0 0.
    void ClearAll();
    // Replace the value array by one of n zero values (n < 0 counts as 0).
    void SetTanCount(int16_t n);
    void SetBetaCount(int16_t n);
    // Replaces the table by tan count rows of beta count zero values.
    void AllocTable();

    // Values by index; a bad index reads 0 and writes nothing.
    double GetTan(int16_t i) const;
    void SetTan(int16_t i, double tanGamma);
    // β in radians.
    double GetBeta(int16_t i) const;
    void SetBeta(int16_t i, double betaRad);
    int16_t GetEntry(int16_t tanIndex, int16_t betaIndex) const;
    void SetEntry(int16_t tanIndex, int16_t betaIndex, int16_t value);

    // r × 10000 at (β in radians, tan γ), interpolated bilinearly; 0 outside
    // the table, and 0 when the cell above and right of the point holds 0.
    double GetValue(double betaRad, double tanGamma) const;

    // Reads an ".rtb" file: 1 with code 0 when read; 0 with code 1 when the
    // file cannot be opened, code 2 when its content is invalid. A failed read
    // leaves the record cleared.
    [[nodiscard]] int16_t ReadTextFile(const std::string& path, int16_t& code);
    // The same, with the number of the line at fault (from 1) of a file
    // whose content is invalid: the line where the number that breaks a
    // rule stands, the line where the table's values end when a line of
    // numbers is left over after them, or one past the last when the file
    // ends too early; 0 otherwise.
    [[nodiscard]] int16_t ReadTextFile(const std::string& path, int16_t& code, int32_t& line);

    // Whether the table's record would read back: both counts 2 to 201, the
    // values present and the angles finite and strictly ascending.
    bool IsStorable() const;

    // Archive record: tags 7401..7403 are read, 7402 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    bool HasTable() const;
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag);

    std::string m_name;
    float m_q0 = 0.0f;
    int16_t m_tanCount = 0;
    int16_t m_betaCount = 0;
    std::vector<double> m_tan;
    std::vector<double> m_beta;
    // Row per tan γ, column per β.
    std::vector<int16_t> m_table;
};
