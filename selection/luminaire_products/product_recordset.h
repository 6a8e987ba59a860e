//-----------------------------------------------------------------------------
// One product of the luminaire database, named by its key values, and the
// luminaire type made from its current row. A flat database is read by one
// query over the numbered tables; a relational one by the three member
// queries, whose rows are combined.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "luminaire_products/product_member_recordsets.h"

class CLumType;

class CRecSetProduct : public COrvRecordset {
public:
    CRecSetProduct(CDaoDatabase* database, std::string languageCode, std::string adjPosition,
                   std::string brandCode, std::string gearCode, std::string colourCode,
                   std::string housingName, std::string lampName, int32_t nrOfLamps,
                   std::string opticName, int32_t ballastListed);
    ~CRecSetProduct() override;

    // Flat: this recordset's own query; otherwise the members, in the order
    // lamp, housing/optics, measurement (the arguments are then not used).
    void Open(int openType = AFX_DAO_USE_DEFAULT_TYPE, const DaoQuery* query = nullptr,
              int options = 0) override;
    void Close() override;
    bool IsAtEnd() const;
    void MoveNextAll();
    // A new type with a new data set from the current row; none when the row
    // cannot be read whole (a list, a count, a relational shape or
    // measurement system). The caller owns the type.
    CLumType* CreateLumType();
    std::string GetFamilyName() const;
    bool FillFromFlat(CLumType& type);
    bool FillFromRelational(CLumType& type);

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    // The flat row.
    std::string m_applicationAreaShort;
    std::string m_brandName;
    std::string m_familyName;
    std::string m_gearShort;
    DbShapeColumns m_shapes;
    DbLampColumns m_lampColumns;
    DbMeasurementColumns m_measurementColumns;
    float m_cieCode4 = 0;
    float m_cieCode5 = 0;
    float m_correctionFactor = 1;
    std::string m_prodDateLastModified;
    bool m_measured = false;
    std::string m_measurementCode;
    std::string m_releaseStatus;
    std::string m_origCountry;

private:
    bool IsFlat() const;
    void SetKeyValues(CLumDat& data, bool flat) const;

    std::string m_languageCode;
    std::string m_adjPosition;
    std::string m_brandCode;
    std::string m_gearCode;
    std::string m_colourCode;
    std::string m_housingName;
    std::string m_lampName;
    int32_t m_nrOfLamps;
    std::string m_opticName;
    int32_t m_ballastListed;

    CRecSetProductHousingOptics m_housingOptics;
    CRecSetProductLamp m_lamp;
    CRecSetProductMeasurement m_measurement;
};
