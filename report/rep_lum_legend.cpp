/*
 * Selects the luminaire types for a legend and places them on a page in two columns.
 * LumLegendTypes gathers the types met in the given switching modes, UsedLumTypes those used in
 * the project, and LumLegendEntries keeps the types found in both. PlaceLumLegend then sets code,
 * optional arrow and description for the resulting entries.
 */
#include "report/rep_lum_legend.h"

#include <algorithm>
#include <string>

#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "report/rep_context.h"
#include "report/rep_page.h"
#include "report/rep_text_element.h"

namespace {

// Width of the code, length of the arrow, and where the description starts
// after the code when an arrow is shown.
constexpr int kCodeWidth = 82;
constexpr int kArrowLength = 100;
constexpr int kArrowDescriptionGap = 150;

} // namespace

std::vector<const CLumType*> UsedLumTypes(const CProjData& project) {
    std::vector<const CLumType*> used;
    const CListLumType& types = project.GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        if (project.IsLumTypeUsed(types.GetAt(i)))
            used.push_back(types.GetAt(i));
    return used;
}

std::vector<const CLumType*> LumLegendTypes(const std::vector<const CSwiMod*>& modes) {
    std::vector<const CLumType*> met;
    for (const CSwiMod* mode : modes) {
        if (!mode)
            continue;
        const auto& lums = mode->GetLums();
        // Counting down with a signed index lets an empty list start at -1 and skip the loop.
        for (int16_t i = lums.GetCount() - 1; i >= 0; --i) {
            const CLum* lum = lums.GetAt(i);
            const CLumType* type = lum ? lum->GetLumType() : nullptr;
            if (type && std::find(met.begin(), met.end(), type) == met.end())
                met.push_back(type);
        }
    }
    return met;
}

std::vector<const CLumType*> LumLegendEntries(const std::vector<const CLumType*>& met,
                                              const std::vector<const CLumType*>& used) {
    std::vector<const CLumType*> entries;
    // The order comes from used, and met just filters: used A, B, C with met C, A gives A, C.
    for (const CLumType* type : used)
        if (std::find(met.begin(), met.end(), type) != met.end())
            entries.push_back(type);
    return entries;
}

void PlaceLumLegend(CDC* dc, CRepPage* page, CRepContext* context,
                    const std::vector<const CLumType*>& entries, int top, bool arrows, bool codes) {
    const int left = page->m_leftLimit;
    const int right = page->m_rightLimit;
    const CRepSources& sources = context->GetSources();
    const CListLumType& projectTypes = context->GetProject().GetLumTypes();
    int y = top;
    for (size_t n = 0; n < entries.size(); ++n) {
        const CLumType* type = entries[n];
        // The first three entries go left and all later ones right, so seven entries split into 3
        // and 4. With right = 2000 the left descriptions end at 1000 and the second column starts
        // at 1100.
        const bool firstColumn = n < 3;
        const int x = firstColumn ? left + kLumLegendIndent : 100 + right / 2;
        if (n == 3)
            y = top;
        std::string code = sources.lumTypeCode ? std::string(1, sources.lumTypeCode(type)) : "";
        if (!arrows)
            code += " : ";
        auto* codeElement = new CRepTextElement(context, code);
        codeElement->SetRect(CRect(x, y, x + kCodeWidth, y));
        const CRect codeRect = codeElement->CalcRect(dc, true);
        // The code is measured even when it is not shown, because the arrow and description are
        // placed from its right edge. The page takes the element itself, not a copy, so it is
        // deleted here only when it was not added.
        if (codes)
            page->AddElementNoClone(codeElement);
        else
            delete codeElement;
        int start = codeRect.right;
        if (arrows) {
            const int middle = codeRect.top + (codeRect.bottom - codeRect.top) / 2;
            page->AddElementNoClone(new CRepAimArrow(projectTypes.Find(type), codeRect.right,
                                                     middle, codeRect.right + kArrowLength,
                                                     middle));
            // With the code ending at 300 the arrow runs from 300 to 400 and the description
            // starts at 450.
            start = codeRect.right + kArrowDescriptionGap;
        }
        const std::string description =
            type->GetLumDat() ? type->GetLumDat()->GetDescription() : std::string();
        auto* descriptionElement = new CRepTextElement(context, description);
        descriptionElement->SetRect(CRect(start, y, firstColumn ? right / 2 : right, y));
        const CRect descriptionRect = descriptionElement->CalcRect(dc, true);
        page->AddElementNoClone(descriptionElement);
        // The description's bottom sets the next entry's top, so a taller description pushes the
        // rest of its column down.
        y = descriptionRect.bottom;
    }
}
