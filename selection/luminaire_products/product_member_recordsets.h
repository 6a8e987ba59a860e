//-----------------------------------------------------------------------------
// The three queries that read one product of the relational generation
// (housing and optic, lamp, measurement), each filling its share of a
// photometric data set, and the query of a product picture.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "luminaire_db/orv_recordset.h"
#include "luminaire_products/product_columns.h"

class CLumDat;

// Brand, family, housing and optic of a product.
class CRecSetProductHousingOptics : public COrvRecordset {
public:
    CRecSetProductHousingOptics(CDaoDatabase* database, std::string languageCode,
                                std::string adjPosition, std::string brandCode,
                                std::string gearCode, std::string housingName, std::string lampName,
                                int32_t nrOfLamps, std::string opticName);

    // False when a shape was incomplete or of another kind (message 90); the
    // other values are filled all the same.
    bool Fill(CLumDat& data);
    std::string GetFamilyName() const { return m_familyName; }

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    std::string m_brandName;
    std::string m_familyCode;
    std::string m_familyName;
    std::string m_applicationAreaCode;
    DbShapeColumns m_shapes;
    std::string m_pictureCode;
    float m_correctionFactor = 0;
    std::string m_prodDateLastModified;
    bool m_measured = false;
    std::string m_measurementCode;
    std::string m_releaseStatus;

private:
    std::string m_languageCode;
    std::string m_adjPosition;
    std::string m_brandCode;
    std::string m_gearCode;
    std::string m_housingName;
    std::string m_lampName;
    int32_t m_nrOfLamps;
    std::string m_opticName;
};

// Lamp, gear, colour, flux and power of a product.
class CRecSetProductLamp : public COrvRecordset {
public:
    CRecSetProductLamp(CDaoDatabase* database, std::string languageCode, std::string gearCode,
                       std::string colourCode, std::string lampName, int32_t nrOfLamps);

    // Always true.
    bool Fill(CLumDat& data);

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    DbLampColumns m_columns;

private:
    std::string m_languageCode;
    std::string m_gearCode;
    std::string m_colourCode;
    std::string m_lampName;
    int32_t m_nrOfLamps;
};

// Measurement, intensity table and photometric performance of a product.
class CRecSetProductMeasurement : public COrvRecordset {
public:
    CRecSetProductMeasurement(CDaoDatabase* database, std::string adjPosition,
                              std::string brandCode, std::string gearCode, std::string housingName,
                              std::string lampName, int32_t nrOfLamps, std::string opticName);

    // False when a list fails to read (messages 228, 229, 50; the fill ends
    // there) or the measurement system letter is neither B nor C.
    bool Fill(CLumDat& data);

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

    DbMeasurementColumns m_columns;

private:
    std::string m_adjPosition;
    std::string m_brandCode;
    std::string m_gearCode;
    std::string m_housingName;
    std::string m_lampName;
    int32_t m_nrOfLamps;
    std::string m_opticName;
};

// The picture of a picture code, whole, into the caller's byte array
// (emptied at construction).
class CRecSetPicture : public COrvRecordset {
public:
    CRecSetPicture(CDaoDatabase* database, std::string pictureCode, std::vector<uint8_t>& bytes);

    DaoQuery GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange& fx) override;

private:
    std::string m_pictureCode;
    std::vector<uint8_t>& m_bytes;
};
