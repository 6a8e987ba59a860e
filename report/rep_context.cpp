/*
 * Gives report components their texts, dates, fonts, pages and chapter numbers from one set of
 * sources and two callbacks. Texts, status function and callbacks are optional, and each has a
 * fallback, but the project pointer is dereferenced without a test. Fonts are made on first
 * request and reused until the context goes. NewPage remembers the page it gave last, so that
 * elements kept with later ones can move on; ForgetPages must be called once those pages are
 * deleted.
 */
#include "report/rep_context.h"

#include "controls/string_table.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"
#include "report/rep_page.h"

CRepContext::CRepContext(const CRepSources& sources) : m_sources(sources) {}

CRepContext::~CRepContext() = default;

const CRepLayout& CRepContext::GetSettings() const {
    return m_sources.project->GetRepLayout();
}

const std::string& CRepContext::Text(int n) const {
    // The result is a reference, so the fallback must outlive the call; hence the static string.
    static const std::string empty;
    return m_sources.reportTexts ? m_sources.reportTexts->GetText(n) : empty;
}

const std::string& CRepContext::DialogText(int n) const {
    static const std::string empty;
    return m_sources.dialogTexts ? m_sources.dialogTexts->GetText(n) : empty;
}

void CRepContext::ShowStatus(int pane, const std::string& text) const {
    if (m_sources.status)
        m_sources.status(pane, text);
}

std::string CRepContext::FormatDate(int64_t date, const char* pattern, bool) const {
    // A positive date wins, then the sources' fixed time, then the clock.
    const std::time_t when = date > 0             ? static_cast<std::time_t>(date)
                             : m_sources.now != 0 ? m_sources.now
                                                  : std::time(nullptr);
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[64];
    // strftime returns 0 when the result does not fit into the buffer, which gives an empty
    // string.
    const size_t n = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, n);
}

CFont* CRepContext::GetFont(const std::string& face, float points, int weight) {
    // Size and weight must match exactly, and the newest fonts are tried first.
    for (auto it = m_fonts.rbegin(); it != m_fonts.rend(); ++it)
        if (it->points == points && it->weight == weight && it->face == face)
            return it->font.get();
    auto font = std::make_unique<CFont>();
    // The negative height asks for character height rather than cell height. The product is cut to
    // a whole number: 10 points give -34.
    const int height = -static_cast<int>(points * 3.4444444);
    const BYTE charSet = m_sources.reportTexts ? m_sources.reportTexts->GetCharSet() : 0;
    font->CreateFont(height, 0, 0, 0, weight, 0, 0, 0, charSet, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES,
                     DEFAULT_QUALITY, 0x24, face.c_str());
    m_fonts.push_back({face, points, weight, std::move(font)});
    return m_fonts.back().font.get();
}

void CRepContext::SetPageSize(int width, int height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

CRepPage* CRepContext::NewPage() {
    CRepPage* page = m_newPage ? m_newPage() : nullptr;
    // When no page comes, the last page keeps its elements and stays remembered for the next call.
    if (!page)
        return page;
    if (m_lastPage)
        m_lastPage->MoveKeptTo(*page);
    m_lastPage = page;
    return page;
}

// The numbering is asked at each call, so the answer follows the state of the callback at that
// moment.
int CRepContext::GetChapterNumber(const CRepComponent& chapter) const {
    return m_chapterNumber ? m_chapterNumber(chapter) : 1;
}
