//-----------------------------------------------------------------------------
// The table of contents: one line per included chapter and paragraph
// heading, placed before pagination with blank texts and filled with the
// pages the headings landed on afterwards.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/rep_component.h"

class CRepTocEntry : public CRepTextElement {
public:
    explicit CRepTocEntry(CRepContext* context) : CRepTextElement(context, "") {}
    CRepPageElement* Clone() const override { return new CRepTocEntry(*this); }
    void Draw(CDC* dc) override;

    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    // The final text: number, title and page, with its piece positions.
    void FillText();

    std::string m_title;
    int16_t m_pageNumber = 0;
    int16_t m_chapterNumber = 0;
    int16_t m_paragraphNumber = 0;
    int m_pieces[3] = {0, 0, 0};
    int m_pieceCount = 0;
};

class CRepToc : public CRepComponent {
public:
    CRepToc(const std::string& title, CRepContext* context);
    ~CRepToc() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    void Prepare() override {}

    CRepTocEntry* NewEntry();
    void FillPageNumbers();
    const std::vector<CRepTocEntry*>& GetEntries() const { return m_entries; }

private:
    std::vector<CRepTocEntry*> m_entries;
    std::unique_ptr<CRepTextElement> m_titleElement;
    std::unique_ptr<CRepLine> m_rule;
};
