//-----------------------------------------------------------------------------
// The groups of product columns that both generations select under the same
// aliases: shapes and surface values of housing and optic, the lamp values,
// and the measurement with its intensity table and performance. The flat
// product query selects all three groups; the relational member queries
// one each. Each group binds its columns and fills what the two generations
// fill alike.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

class CDaoFieldExchange;
class CDaoRecordset;
class CLumDat;

struct DbShapeColumns {
    float geometricLength[3] = {0, 0, 0};
    int32_t geometricType = 0;
    float opticalLength[3] = {0, 0, 0};
    int32_t opticalType = 0;
    float surface76 = 0;
    float surface85 = 0;

    void Bind(CDaoFieldExchange& fx);
    // Housing and luminous-area shapes by the shape rule; false after a
    // message 90 (both shapes are set all the same).
    bool FillShapes(CLumDat& data, const CDaoRecordset& row) const;
};

struct DbLampColumns {
    std::string colourName;
    std::string lampType;
    float lampWattage = 0;
    float colourFactor = 0;
    float inputVoltage = 0;
    float lampFlux = 0;
    float powerConsumption = 0;

    void Bind(CDaoFieldExchange& fx);
    // A null value clears its field; the input voltage is cleared when null
    // or, with negativeVoltageClears, below 0 instead.
    void Fill(CLumDat& data, const CDaoRecordset& row, bool negativeVoltageClears) const;
};

struct DbMeasurementColumns {
    std::string listConeAngles;
    std::string listIntensityValues;
    std::string listPlaneAngles;
    int32_t nrConeAngles = 0;
    int32_t nrPlaneAngles = 0;
    double bAngle = 0;
    std::string measDateLastApproved;
    std::string measDateLastModified;
    float lumenBasis = 0;
    std::string measurementDate;
    std::string measurementStatus;
    int32_t symmetryCodeCones = 0;
    int32_t symmetryCodePlanes = 0;
    std::string textualInfo;
    double tiltAtMeasurement = 0;
    std::string measurementSystemShort;
    float cieCode[3] = {0, 0, 0};
    int32_t kFactor = 0;
    float lumenDown = 0;
    float lumenTotal = 0;
    float spaceHeightRatioC = 0;
    float spaceHeightRatioL = 0;
    std::string uteClassification;
    float vba0 = 0;
    float vba180 = 0;

    void Bind(CDaoFieldExchange& fx);
    // Status, dates, measurement system (C: C-gamma, anything else
    // B-beta), tilt and B angle, lumen basis, symmetry codes, textual info.
    // True when the system letter is B or C.
    bool FillMeasurement(CLumDat& data, const CDaoRecordset& row) const;
    // The table's counts and angle lists (messages 228, 229); false when
    // they cannot be read.
    bool FillAngles(CLumDat& data) const;
};
