//-----------------------------------------------------------------------------
// The luminaire type information paragraph: for every type in use a block
// of data lines (light output ratios, gear, lamp flux, power, maximum
// intensities, measurement code, maintenance factors, where the data come
// from) beside the type's picture and its light-distribution diagram.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "photometry/lum_type.h"
#include "report/rep_component.h"

class CProjData;
class CRepFigureElement;

// "\t<intensity> <unit> (<plane>=<angle> <angle unit>)" with both numbers
// "%.1f": the maximum intensity line's value. The texts go in as they are,
// never as formats.
std::string ImaxText(float intensity, double planeDeg, const std::string& unit,
                     const std::string& planeName, const std::string& angleUnit);

class CRepLumTypeInfo : public CRepParagraph {
public:
    CRepLumTypeInfo(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepLumTypeInfo() override;

    void Prepare() override;
    CRepPage* Layout(CDC* dc, CRepPage* page) override;

    // Each returns the height it takes from the page's current y. With
    // place false it only measures: nothing goes on the page and the
    // current y stays.
    int AddTypeHeading(CDC* dc, bool place, const CLumType& type, CRepPage* page);
    int AddDataLines(CDC* dc, bool place, bool allFactorsOne, const CLumType& type, CRepPage* page);
    // The picture keeps its aspect ratio in the rectangle's top-left
    // corner; returns its fitted height.
    int PlacePicture(CDC* dc, bool place, CRect rect, CRepFigureElement& picture, CRepPage* page);
    // The diagram beside the data lines at the right content limit, its
    // rectangle's top from rect; returns the height it needs (0 for a
    // diagram type other than polar or cartesian).
    int PlaceDiagram(CDC* dc, bool place, const CRect& rect, CRepFigureElement& diagram,
                     CRepPage* page);

    const CListLumType& GetListedTypes() const { return m_types; }
    int GetDiagramType() const { return m_diagramType; }
    bool GetAllFactorsOne() const { return m_allFactorsOne != 0; }
    CRepFigureElement* GetDiagram(int i) const;
    CRepFigureElement* GetPicture(int i) const;

private:
    // One line: a label, with colon "\t: " at its tab stop, and the value
    // beside it; without colon the value starts at the left content limit.
    // An empty value leaves the label alone, without colon. Returns the
    // line's height; placed, both go on the page and y moves down by it.
    int LabelLine(CDC* dc, bool place, CRepPage* page, const std::string& label,
                  std::unique_ptr<CRepTextElement> value, bool colon);
    // The same with a word-wrapped value text.
    int LabelLine(CDC* dc, bool place, CRepPage* page, const std::string& label,
                  const std::string& value, bool colon);
    // The height of listed type i's block from the page's current y,
    // measured: the larger of heading, picture and data lines on the left
    // and the diagram (from 50 below the block's top) on the right.
    int BlockHeight(CDC* dc, int i, CRepPage* page);

    const CProjData* m_project = nullptr;
    CListLumType m_types;
    std::vector<std::unique_ptr<CRepFigureElement>> m_diagrams;
    std::vector<std::unique_ptr<CRepFigureElement>> m_pictures;
    int m_diagramType = 1;
    CRepTextElement m_sourceNote;
    int m_allFactorsOne = 1;
};
