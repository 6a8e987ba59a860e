//-----------------------------------------------------------------------------
// Report components: what the report is made of, in order (title page,
// contents, chapters). Each decides in Prepare whether it is printed, adds
// its lines to the contents and lays itself out onto pages. Chapters hold
// paragraphs; every content paragraph derives from CRepParagraph, which
// lays out its numbered heading and rule.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/rep_page.h"
#include "report/rep_text_element.h"

class CRepContext;
class CRepToc;
class CRepTocEntry;

// The line height (character height plus external leading) of the font
// selected in the DC.
int SelectedLineHeight(CDC* dc);

class CRepComponent {
public:
    CRepComponent(const std::string& title, CRepContext* context)
        : m_context(context), m_title(title) {}
    virtual ~CRepComponent() = default;
    CRepComponent(const CRepComponent&) = delete;
    CRepComponent& operator=(const CRepComponent&) = delete;

    // Appends the component's elements from the page's current y; returns
    // the page on which the next component continues. The base shows the
    // layout status text only.
    virtual CRepPage* Layout(CDC* dc, CRepPage* page);
    virtual void AddToToc(CRepToc*) {}
    // Decides whether the component is printed; the base shows the
    // preparing status text only.
    virtual void Prepare();

    CRepContext* GetContext() const { return m_context; }
    const std::string& GetTitle() const { return m_title; }
    bool IsIncluded() const { return m_included != 0; }
    CRepPage* GetFirstPage() const { return m_firstPage; }
    CRepTocEntry* GetTocEntry() const { return m_tocEntry; }

    CRepContext* m_context;
    CRepTocEntry* m_tocEntry = nullptr;
    std::string m_title;
    int m_newPage = 0;
    CRepPage* m_firstPage = nullptr;
    CRepPage* m_lastPage = nullptr;
    int m_included = 0;
};

class CRepParagraph;

class CRepChapter : public CRepComponent {
public:
    CRepChapter(const std::string& title, CRepContext* context);
    ~CRepChapter() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    void AddToToc(CRepToc* toc) override;
    void Prepare() override;

    // The chapter owns the paragraph from now on.
    void AddParagraph(CRepParagraph* paragraph, bool showHeading);
    int GetNumber() const { return m_number; }
    const std::vector<CRepParagraph*>& GetParagraphs() const { return m_paragraphs; }
    CRepTextElement& GetHeading() { return m_heading; }

private:
    int16_t m_number = 0;
    std::vector<CRepParagraph*> m_paragraphs;
    CRepTextElement m_heading;
};

class CRepParagraph : public CRepComponent {
public:
    CRepParagraph(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepParagraph() override;
    // The numbered heading and its rule; content paragraphs call it first
    // and continue from the returned page's current y.
    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    void AddToToc(CRepToc* toc) override;
    void Prepare() override;

    void SetNumber(int16_t number) { m_number = number; }
    int GetNumber() const { return m_number; }
    void SetShowHeading(bool show) { m_showHeading = show ? 1 : 0; }
    bool GetShowHeading() const { return m_showHeading != 0; }
    CRepChapter* GetChapter() const { return m_chapter; }
    // Room the heading takes: 0 when hidden, else 2 x its height + 50.
    int GetHeadingHeight(CDC* dc, CRepPage* page);
    CRepTextElement& GetHeading() { return m_heading; }

private:
    std::string HeadingText() const;

    CRepTextElement m_heading;
    CRepChapter* m_chapter;
    int16_t m_number = 0;
    std::unique_ptr<CRepLine> m_rule;
    int m_showHeading = 1;
};
