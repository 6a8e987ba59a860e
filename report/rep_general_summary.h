//-----------------------------------------------------------------------------
// The summary paragraph of the area edition: the project's maintenance
// factor.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "report/rep_component.h"

// A maintenance factor "%4.2f", or of its reciprocal; a factor of 0 (or
// less) has no reciprocal and prints "-".
std::string FactorText(float factor, bool reciprocal);
// "<label> 0.80." or, in the reciprocal form, "<label> 1.25."; a factor
// of 0 (or less) has no reciprocal and prints "-" there.
std::string MaintenanceFactorText(const std::string& label, float factor, bool reciprocal);

class CRepGeneralSummary : public CRepParagraph {
public:
    CRepGeneralSummary(const std::string& title, CRepChapter* chapter, CRepContext* context);
    // The maintenance-factor line; always included.
    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    const CRepTextElement& GetFactorText() const { return *m_factor; }

private:
    std::unique_ptr<CRepTextElement> m_factor;
};
