//-----------------------------------------------------------------------------
// The running costs of an installation: the initial investment and the
// annual energy, capital, lamp, maintenance and total costs, computed from
// luminaire types (with their luminaire counts), switching modes, an energy
// price, an interest rate and an amortization period. The record holds the
// types and modes by reference; its setters write into them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <vector>

#include "calc/switching_mode.h"

class CLumType;

// Cost kinds of a luminaire type (also the cost columns of the cost grid).
constexpr int kCostInvestment1 = 3;
constexpr int kCostLampPrice = 4;
constexpr int kCostInvestment2 = 5;
constexpr int kCostMaintenance = 6;
constexpr int kCostReplacementYears = 7;

class CCostCalc {
public:
    // No types or modes, all results 0, period 1 year, rate and price 0.
    CCostCalc();
    // The same with the three parameters applied as their setters do.
    CCostCalc(float kWhPrice, float interestRatePercent, float years);
    CCostCalc(const CCostCalc&) = delete;
    CCostCalc& operator=(const CCostCalc&) = delete;

    // A negative price or rate stores 0; a period outside 1 to 50 years
    // stores 1. None recomputes.
    void SetKWhPrice(float price);
    void SetInterestRate(float percent);
    void SetAmortizationYears(float years);
    float GetKWhPrice() const { return m_kWhPrice; }
    float GetInterestRate() const { return m_interestRate; }
    float GetAmortizationYears() const { return m_years; }

    // Appends the type with its number of luminaires; 0 for no type. There
    // is no limit on the number of types or modes: the totals are complete.
    int AddLumType(CLumType* type, int count);
    int AddSwiMod(CSwiMod* mode);
    int GetLumTypeCount() const { return static_cast<int>(m_types.size()); }
    int GetSwiModCount() const { return static_cast<int>(m_modes.size()); }
    // The held type at a 0-based index; null outside.
    CLumType* GetLumType(int index) const;

    // Numbers are 1-based. Hours outside 0 to 8784 (or a number naming no
    // mode) are refused with 0; otherwise written into the mode, 1.
    int SetBurningHours(int mode, float hours);
    float GetBurningHours(int mode) const;
    // Kind above 7: 0; below 3: 1 and nothing changes; kinds 3 to 6 refuse
    // a negative value, kind 7 a value not above 0; a number naming no type
    // is refused. An accepted value is written into the type.
    int SetLumTypeValue(int kind, int type, float value);
    // The value of kinds 3 to 7; 0 for any other kind or number.
    float GetLumTypeValue(int kind, int type) const;

    // Recomputes the six results from the held inputs.
    void Compute();
    // The results of the last Compute (0 before the first). The energy
    // cost is -1 when a mode's power is not known; the initial investment
    // and the lamp cost are -1 when a type with a lamp price does not know
    // its number of lamps; the total is -1 when either is unknown.
    double GetInitialInvestment() const { return m_initialInvestment; }
    double GetEnergyCost() const { return m_energyCost; }
    double GetInvestmentCost() const { return m_investmentCost; }
    double GetLampCost() const { return m_lampCost; }
    double GetMaintenanceCost() const { return m_maintenanceCost; }
    double GetTotalCost() const { return m_totalCost; }

    // The value cut down (not rounded) to the decimals, taken as the
    // decimal number the user typed: 0.12 stays 0.12 although its single
    // precision value lies just below. Decimals of 0 or less cut to a
    // whole number.
    static double TruncateDecimals(float value, int decimals);

private:
    double m_initialInvestment = 0.0;
    double m_energyCost = 0.0;
    double m_investmentCost = 0.0;
    double m_lampCost = 0.0;
    double m_maintenanceCost = 0.0;
    double m_totalCost = 0.0;
    int32_t m_energyUndefined = 0;
    float m_years = 1.0f;
    float m_interestRate = 0.0f;
    float m_kWhPrice = 0.0f;
    std::vector<CLumType*> m_types;
    std::vector<CSwiMod*> m_modes;
    // Luminaires of each held type, index for index with m_types.
    std::vector<int32_t> m_counts;
};
