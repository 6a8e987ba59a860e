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
    float m_geometricLength[3] = {0, 0, 0};
    int32_t m_geometricType = 0;
    float m_opticalLength[3] = {0, 0, 0};
    int32_t m_opticalType = 0;
    float m_surface76 = 0;
    float m_surface85 = 0;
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

    std::string m_colourName;
    std::string m_lampType;
    float m_lampWattage = 0;
    float m_colourFactor = 0;
    float m_inputVoltage = 0;
    float m_lampFlux = 0;
    float m_powerConsumption = 0;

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

    std::string m_listConeAngles;
    std::string m_listIntensityValues;
    std::string m_listPlaneAngles;
    int32_t m_nrConeAngles = 0;
    int32_t m_nrPlaneAngles = 0;
    double m_bAngle = 0;
    std::string m_measDateLastApproved;
    std::string m_measDateLastModified;
    float m_lumenBasis = 0;
    std::string m_measurementDate;
    std::string m_measurementStatus;
    int32_t m_symmetryCodeCones = 0;
    int32_t m_symmetryCodePlanes = 0;
    std::string m_textualInfo;
    double m_tiltAtMeasurement = 0;
    std::string m_measurementSystemShort;
    float m_cieCode[3] = {0, 0, 0};
    int32_t m_kFactor = 0;
    float m_lumenDown = 0;
    float m_lumenTotal = 0;
    float m_spaceHeightRatioC = 0;
    float m_spaceHeightRatioL = 0;
    std::string m_uteClassification;
    float m_vba0 = 0;
    float m_vba180 = 0;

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
