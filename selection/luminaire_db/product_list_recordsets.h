//-----------------------------------------------------------------------------
// The product rows of a family (for one gear, or with family and picture)
// and the gear, colour and lamp flux combinations of one product. In the
// flat generation a product's lamp data are either listed per gear and
// colour in Table5 or given once in Table1; the ballast-listed flag these
// recordsets report tells which (1: Table5), and the product recordset reads
// the same source.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "luminaire_db/orv_recordset.h"

// The products of a family for one gear, with their colour.
class CRecSetLuminaires : public COrvRecordset {
public:
    CRecSetLuminaires(CDaoDatabase* database, std::string brandCode, std::string familyName,
                      std::string familyCode, std::string gearCode);

    // Flat: passes over rows listed in Table5 for another gear; when every
    // row is, the first row stands in as not listed.
    void OpenDefault();
    void MoveNext() override;
    void SkipOtherGears();
    void GetValues(std::string& housing, std::string& optic, std::string& adjPosition,
                   int32_t& nrOfLamps, std::string& lampName, std::string& colour,
                   int32_t& ballastListed) const;
    const std::string& GetHousingName() const { return m_housingName; }
    const std::string& GetOpticName() const { return m_opticName; }
    int32_t GetNrOfLamps() const { return m_nrOfLamps; }
    const std::string& GetLampName() const { return m_lampName; }

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_housingName;
    std::string m_opticName;
    std::string m_adjPosition;
    int32_t m_nrOfLamps = 1;
    std::string m_lampName;
    std::string m_colourCode;
    std::string m_colourCode5;
    std::string m_ballastCode5;

private:
    bool SkipsGears() const;

    std::string m_brandCode;
    std::string m_familyName;
    std::string m_familyCode;
    std::string m_gearCode;
};

// The products of a family with family, picture and application area. The
// key texts belong to the caller and must outlive the recordset.
class CRecSetLuminaires1 : public COrvRecordset {
public:
    CRecSetLuminaires1(CDaoDatabase* database, const std::string& brandCode,
                       const std::string& familyName, const std::string& familyCode);

    // Flat: the family code given, for both.
    std::string GetFamilyName() const;
    std::string GetFamilyCode() const;
    std::string GetPictureCode() const { return m_pictureCode; }

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_housingName;
    std::string m_opticName;
    std::string m_adjPosition;
    std::string m_nrOfLamps;
    std::string m_lampName;
    std::string m_familyName;
    std::string m_familyCode;
    std::string m_pictureCode;
    std::string m_applAreaShort;

private:
    const std::string& m_brandCode;
    const std::string& m_keyFamilyName;
    const std::string& m_keyFamilyCode;
};

// The gear, colour and lamp flux combinations of one product. The number of
// lamps is the text read from the product rows: a decimal integer, else the
// recordset has no rows. The key texts belong to the caller.
class CRecSetLampFlux : public COrvRecordset {
public:
    CRecSetLampFlux(CDaoDatabase* database, const std::string& brandCode,
                    const std::string& housingName, const std::string& opticName,
                    const std::string& adjPosition, const std::string& nrOfLamps,
                    const std::string& lampName);

    void Open(int openType = AFX_DAO_USE_DEFAULT_TYPE, const DaoQuery* query = nullptr,
              int options = 0) override;
    bool IsEOF() const override;
    void MoveNext() override;
    std::string GetBallastCode() const;
    std::string GetColourCode() const;
    float GetLampFlux() const;
    int32_t IsBallastListed() const { return m_ballastListed; }

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_ballastCode;
    std::string m_colourCode;
    std::string m_colourCodeFromTable1;
    std::string m_ballastSet;
    float m_lampFlux = 0;
    float m_lampFluxFromTable1 = 0;

private:
    void ChooseMode();
    // Ballast-listed: passes over rows listed for a gear outside the set.
    void SkipGearsOutsideSet();
    bool InLetterMode() const;

    const std::string& m_brandCode;
    const std::string& m_housingName;
    const std::string& m_opticName;
    const std::string& m_adjPosition;
    const std::string& m_nrOfLamps;
    const std::string& m_lampName;
    int32_t m_ballastListed = 1;
    int32_t m_modeChosen = 0;
};
