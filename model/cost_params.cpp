//-----------------------------------------------------------------------------
// The cost-parameter record.
//-----------------------------------------------------------------------------
#include "model/cost_params.h"

#include "base/obj_archive.h"

namespace {

// Currency field widths: with its terminator, and the older 4 bytes.
constexpr int32_t kCurrencyField = kCurrencyLength + 1;
// A four-character currency fills this field completely, leaving no room for a terminator.
constexpr int32_t kShortCurrencyField = kCurrencyLength;

} // namespace

int16_t CCostParams::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag != kArchiveTag && tag != kArchiveTagShortCurrency)
        return 0;
    // Only the currency's width differs between the two versions; a width that did not match the
    // tag would shift the three floats after it by one byte.
    const int32_t width = tag == kArchiveTag ? kCurrencyField : kShortCurrencyField;
    // Held within the cost and defaults pages' ranges.
    bool priceHeld = false, yearsHeld = false, rateHeld = false;
    // Values go straight into the members in record order, so a failure partway leaves the earlier
    // ones already replaced.
    if (!ar.ReadText(m_currency, width, kCurrencyLength) ||
        !ar.ReadFloatHeld(&energyPrice, 0.0f, kMaxEnergyPrice, priceHeld) ||
        !ar.ReadFloatHeld(&amortizationPeriodYears, kMinAmortizationYears, kMaxAmortizationYears,
                          yearsHeld) ||
        !ar.ReadFloatHeld(&interestRatePercent, 0.0f, kMaxInterestRatePercent, rateHeld))
        return 0;
    // Reached only once the whole body has been read, so a failed record notes no changes.
    ar.NoteReadChange(this, "cost_params.energy_price", priceHeld);
    ar.NoteReadChange(this, "cost_params.amortization_years", yearsHeld);
    ar.NoteReadChange(this, "cost_params.interest_rate", rateHeld);
    return 1;
}

int16_t CCostParams::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    // Same order as Read, with the 5-byte currency that tag 6102 implies; the ranges are applied
    // on reading, not here.
    return ar.WriteText(m_currency, kCurrencyField) && ar.WriteFloat(&energyPrice) &&
           ar.WriteFloat(&amortizationPeriodYears) && ar.WriteFloat(&interestRatePercent);
}
