/*
 * Works out the yearly cost of an installation from luminaire types, switching modes and three
 * parameters. The setters replace or refuse values out of range, which lets Compute divide by the
 * period without a check of its own. Compute sums energy over the modes and the other costs over
 * the types, and marks a figure it cannot know with -1. Types and modes are held as plain pointers
 * and not deleted here, so their owner must keep them alive. A setter leaves the results as they
 * were until Compute runs again.
 */
#include "options/cost_calc.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/switching_mode.h"
#include "model/cost_params.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"

namespace {

// Half up to whole cents.
double Cents(double x) {
    // 2.346 becomes 234.6, then 235.1, is floored to 235 and gives 2.35.
    return std::floor(x * 100.0 + 0.5) * 0.01;
}

} // namespace

CCostCalc::CCostCalc() = default;

CCostCalc::CCostCalc(float kWhPrice, float interestRatePercent, float years) {
    SetKWhPrice(kWhPrice);
    SetInterestRate(interestRatePercent);
    SetAmortizationYears(years);
}

void CCostCalc::SetKWhPrice(float price) {
    m_kWhPrice = price < 0.0f ? 0.0f : price;
}

void CCostCalc::SetInterestRate(float percent) {
    m_interestRate = percent < 0.0f ? 0.0f : percent;
}

void CCostCalc::SetAmortizationYears(float years) {
    // Written as a test for the accepted range, so NaN fails it and also stores the minimum.
    m_years = (years >= kMinAmortizationYears && years <= kMaxAmortizationYears)
                  ? years
                  : kMinAmortizationYears;
}

int CCostCalc::AddLumType(CLumType* type, int count) {
    if (!type)
        return 0;
    // Both vectors grow together; Compute reads the count at the same index as the type.
    m_types.push_back(type);
    m_counts.push_back(count);
    return 1;
}

int CCostCalc::AddSwiMod(CSwiMod* mode) {
    if (!mode)
        return 0;
    m_modes.push_back(mode);
    return 1;
}

CLumType* CCostCalc::GetLumType(int index) const {
    return (index >= 0 && index < GetLumTypeCount()) ? m_types[static_cast<size_t>(index)]
                                                     : nullptr;
}

int CCostCalc::SetBurningHours(int mode, float hours) {
    // The range test is negated so that NaN hours are refused too.
    if (mode < 1 || mode > GetSwiModCount() || !(hours >= 0.0f && hours <= kMaxBurningHours))
        return 0;
    m_modes[static_cast<size_t>(mode - 1)]->SetHours(hours);
    return 1;
}

float CCostCalc::GetBurningHours(int mode) const {
    if (mode < 1 || mode > GetSwiModCount())
        return 0.0f;
    return m_modes[static_cast<size_t>(mode - 1)]->GetHours();
}

int CCostCalc::SetLumTypeValue(int kind, int type, float value) {
    if (kind > kCostReplacementYears)
        return 0;
    // Decided before the type number is looked at, so such a kind returns 1 even for a type that
    // does not exist.
    if (kind < kCostInvestment1)
        return 1;
    if (type < 1 || type > GetLumTypeCount())
        return 0;
    const bool accepted = kind == kCostReplacementYears ? value > 0.0f : value >= 0.0f;
    if (!accepted)
        return 0;
    // Kinds 3 to 7 land in the type's cost slots 0 to 4.
    m_types[static_cast<size_t>(type - 1)]->SetCostValue(kind - kCostInvestment1, value);
    return 1;
}

float CCostCalc::GetLumTypeValue(int kind, int type) const {
    if (kind < kCostInvestment1 || kind > kCostReplacementYears || type < 1 ||
        type > GetLumTypeCount())
        return 0.0f;
    return m_types[static_cast<size_t>(type - 1)]->GetCostValue(kind - kCostInvestment1);
}

double CCostCalc::TruncateDecimals(float value, int decimals) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    // The shortest decimal text that reads back as this single-precision
    // value is the number that was typed; cutting its digits is exact,
    // where floor(v × 10^d) would cut 0.12 (held as 0.1199999...) to 0.11.
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed);
    if (error != std::errc())
        return static_cast<double>(value);
    std::string digits(text, end);
    const size_t point = digits.find('.');
    bool cut = false;
    if (point != std::string::npos) {
        // For 2.75 and one decimal the point is at 1 and keep is 3, leaving "2.7". With no
        // decimals the point goes as well.
        const size_t keep = decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point;
        if (keep < digits.size()) {
            cut = digits.find_first_not_of('0', keep) != std::string::npos;
            digits.resize(keep);
        }
    }
    double result = std::strtod(digits.c_str(), nullptr);
    // Cut down, not towards zero: a negative value with digits cut goes
    // one step lower.
    if (cut && value < 0.0f) {
        double step = 1.0;
        for (int i = 0; i < decimals; ++i)
            step /= 10.0;
        // -2.75 cut to one decimal reads -2.7 here and ends as -2.8.
        result -= step;
    }
    return result;
}

void CCostCalc::Compute() {
    // Cleared before the early return, so without types all results are 0, the energy cost
    // included, even if modes are held.
    m_initialInvestment = m_energyCost = m_investmentCost = 0.0;
    m_lampCost = m_maintenanceCost = m_totalCost = 0.0;
    m_energyUndefined = 0;
    if (m_types.empty())
        return;

    const double years = TruncateDecimals(m_years, 1);
    // The annuity factor spreads the investment over the period. A rate
    // that truncates to 0 (below 0.1 %) counts as no interest: the formula
    // would divide 0 by 0.
    const double rate = TruncateDecimals(m_interestRate, 1) * 0.01;
    // At 5 % over 10 years the factor is about 0.1295, so 1000 invested costs about 129.50 a year;
    // without interest it is 100.
    const double annuity =
        rate > 0.0 ? rate / (1.0 - std::pow(1.0 / (1.0 + rate), years)) : 1.0 / years;

    const double price = TruncateDecimals(m_kWhPrice, 2);
    for (const CSwiMod* mode : m_modes) {
        if (!mode->IsPowerKnown()) {
            // Replaces the partial sum of the modes already added, as a total lacking one mode
            // would mislead.
            m_energyCost = -1.0;
            m_energyUndefined = 1;
            break;
        }
        // 2000 hours at 0.20 with a power of 500 give 200.
        m_energyCost +=
            static_cast<double>(mode->GetHours()) * price * mode->GetTotalPower() * 0.001;
    }

    // A type that does not know its number of lamps leaves the lamp
    // figures unknown rather than multiplying its lamp price by -1.
    bool lampsUnknown = false;
    for (size_t j = 0; j < m_types.size(); ++j) {
        const CLumType& type = *m_types[j];
        const double count = static_cast<double>(m_counts[j]);
        const float c3 = type.GetCostValue(0), c4 = type.GetCostValue(1);
        const float c5 = type.GetCostValue(2), c6 = type.GetCostValue(3);
        const float c7 = type.GetCostValue(4);
        const float perLuminaire = c3 + c5;
        const CLumDat* dat = type.GetLumDat();
        const int lamps = dat ? dat->GetNrOfLamps() : -1;
        double lampAmount = 0.0;
        // A lamp count is needed only where it affects the sum: with a lamp price of 0 or no
        // luminaires, an unknown count does no harm.
        if (c4 != 0.0f && count != 0.0) {
            if (lamps < 0)
                lampsUnknown = true;
            else
                lampAmount = static_cast<double>(lamps) * static_cast<double>(c4);
        }
        m_initialInvestment =
            Cents(m_initialInvestment + (static_cast<double>(perLuminaire) + lampAmount) * count);
        // Lamps are left out because their cost is spread over the replacement years below, not
        // over the amortization period.
        m_investmentCost =
            Cents(m_investmentCost + static_cast<double>(perLuminaire) * count * annuity);
        // Guards the division. For 10 luminaires with a lamp amount of 10 each and 4 years, 25 is
        // added to the lamp cost.
        if (c7 > 0.0f) {
            m_lampCost = Cents(m_lampCost + count * lampAmount / static_cast<double>(c7));
            m_maintenanceCost = Cents(m_maintenanceCost +
                                      static_cast<double>(c6) * count / static_cast<double>(c7));
        }
    }
    // Set after the loop, since the sums built there lack the lamps of the unknown type.
    if (lampsUnknown)
        m_initialInvestment = m_lampCost = -1.0;
    if (m_energyUndefined || lampsUnknown)
        m_totalCost = -1.0;
    else
        m_totalCost = Cents(m_investmentCost + m_maintenanceCost + m_lampCost + m_energyCost);
}
