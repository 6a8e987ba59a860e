//-----------------------------------------------------------------------------
// The recordsets that narrow the luminaire database step by step: brands,
// application areas of a brand, commercial families, gears of a family and
// lamp colours of a family and gear, for both generations of tables. In the
// flat generation families and gear letters are derived from the rows: a
// family is the part of a housing name before its first "/", the gears are
// the letters A to E of the ballast sets.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "luminaire_db/orv_recordset.h"

// Whether the recordset's connection holds the flat generation.
bool IsFlatDatabase(const COrvRecordset& recordset);
// Whether it holds the relational generation "1.0", whose products have an
// adjustment position.
bool HasAdjPosition(const COrvRecordset& recordset);

// The brands in their display order; a flat database has none and runs no
// query.
class CRecSetBrand : public COrvRecordset {
public:
    explicit CRecSetBrand(CDaoDatabase* database);

    void OpenDefault();
    void Close() override;
    bool IsEOF() const override;
    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_brandName;
    std::string m_brandCode;
    int32_t m_brandSequence = 0;
};

// The application-area codes of a brand (every area of a flat database).
class CRecSetApplAreaPerBrand : public COrvRecordset {
public:
    CRecSetApplAreaPerBrand(CDaoDatabase* database, std::string brandCode);

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_applicationAreaCode;

private:
    std::string m_brandCode;
};

// The commercial families of a brand in a set of application areas. The
// area list belongs to the caller and must outlive the recordset.
class CRecSetFamily : public COrvRecordset {
public:
    CRecSetFamily(CDaoDatabase* database, std::string brandCode,
                  const std::vector<std::string>& areas);

    // Flat: steps over the further housings of the same family.
    void MoveNext() override;
    std::string GetFamilyCode() const;
    std::string GetFamilyName() const { return m_familyName; }
    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_familyCode;
    std::string m_familyName;

private:
    std::string m_brandCode;
    const std::vector<std::string>& m_areas;
};

// The gear codes of a family; flat: the letters A to E found in its
// products' ballast sets, each once, in alphabetical order.
class CRecSetBallast : public COrvRecordset {
public:
    CRecSetBallast(CDaoDatabase* database, std::string brandCode, std::string familyName,
                   std::string familyCode);

    void Open(int openType = AFX_DAO_USE_DEFAULT_TYPE, const DaoQuery* query = nullptr,
              int options = 0) override;
    void MoveNext() override;
    bool IsEOF() const override;
    std::string GetGearCode();
    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_gearCode;

private:
    std::string m_brandCode;
    std::string m_familyName;
    std::string m_familyCode;
    std::array<bool, 5> m_letters = {false, false, false, false, false};
};

// The lamp colour codes of a family and gear.
class CRecSetColour : public COrvRecordset {
public:
    CRecSetColour(CDaoDatabase* database, std::string brandCode, std::string familyName,
                  std::string familyCode, std::string gearCode);

    std::string GetColourCode() const { return m_colourCode; }
    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_colourCode;

private:
    std::string m_brandCode;
    std::string m_familyName;
    std::string m_familyCode;
    std::string m_gearCode;
};

// The family of a flat housing name: the part before its first "/" when
// that "/" is not the first character, else the whole name.
std::string FlatFamilyOfHousing(const std::string& housing);

// Whether a flat gear code stands for no gear letter ("X" or "-").
bool IsNoGearLetter(const std::string& gearCode);

class DaoConditions;
// The relational family conditions: by code when it is given (on both
// Housing and CommercialFamily), else the join of the two; by name when it
// is given.
void AddFamilyConditions(DaoConditions& conditions, const std::string& familyName,
                         const std::string& familyCode);
