//-----------------------------------------------------------------------------
// What the road layer needs of the document that owns it: the project and
// defaults, the views, the texts, and the two progress displays (the
// tracker of one computation and the search dialog of an optimisation).
// The document implements it; tests give their own.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

class CDefSettings;
class CProjData;

class IRoadLayerHost {
public:
    virtual ~IRoadLayerHost() = default;

    virtual CProjData* GetProject() = 0;
    virtual const CDefSettings* GetDefaults() = 0;
    // Dialog text `number` of the text table.
    virtual std::string DialogText(int number) = 0;
    // Whether the edition's summary chapter is the road summary.
    virtual bool HasRoadSummary() = 0;

    virtual void CloseResultViews() = 0;
    virtual void SetModified() = 0;
    // Every view, hint 0.
    virtual void UpdateAllViews() = 0;

    // The tracker of one computation: a heading and one weighted step each.
    virtual void BeginProgress(int headingText, const std::vector<float>& weights) = 0;
    virtual void BeginProgressStep(const std::string& name) = 0;
    // Fraction of the current step; 0 once Cancel was pressed.
    virtual int SetProgress(float fraction) = 0;
    virtual void EndProgress() = 0;

    // The modeless dialog of an optimisation: a line per label text.
    virtual void OpenSearchDialog(int titleText, int cancelText,
                                  const std::vector<int>& lineTexts) = 0;
    virtual void SetSearchLine(int line, const std::string& value, const std::string& position) = 0;
    // 0 once Cancel was pressed.
    virtual int SetSearchPercent(int percent) = 0;
    // Whether Cancel was pressed, the input waiting now heard first.
    virtual bool SearchCancelled() = 0;
    virtual void CloseSearchDialog() = 0;
};
