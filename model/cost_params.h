//-----------------------------------------------------------------------------
// Cost parameters of a project: the currency, the energy price, the
// amortization period and the interest rate of the cost calculation. The
// project and the defaults for new projects each own one.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/text_field.h"

class CObjArchive;

// Longest currency text.
constexpr int kCurrencyLength = 4;
// The cost parameters the pages take, and a stored record is held within:
// an energy price below kMaxEnergyPrice a kWh, an amortization period of 1
// to 50 years (the capital's divisor) and an interest rate of 0 to 1000 %.
constexpr float kMaxEnergyPrice = 100000.0f;
constexpr float kMinAmortizationYears = 1.0f;
constexpr float kMaxAmortizationYears = 50.0f;
constexpr float kMaxInterestRatePercent = 1000.0f;

class CCostParams {
public:
    static constexpr int16_t kArchiveTag = 6102;
    // The currency in 4 bytes.
    static constexpr int16_t kArchiveTagShortCurrency = 6101;

    // Price per kWh in the currency.
    float energyPrice = 0.0f;
    float amortizationPeriodYears = 1.0f;
    float interestRatePercent = 0.0f;

    const std::string& GetCurrency() const { return m_currency; }
    // Keeps at most 4 characters.
    void SetCurrency(const std::string& text) { m_currency = CutText(text, kCurrencyLength); }

    bool IsEqual(const CCostParams& other) const {
        return m_currency == other.m_currency && energyPrice == other.energyPrice &&
               amortizationPeriodYears == other.amortizationPeriodYears &&
               interestRatePercent == other.interestRatePercent;
    }

    // The record with its header (6101, 6102); 6102 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    std::string m_currency;
};
