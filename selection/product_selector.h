//-----------------------------------------------------------------------------
// The product selector: the one way luminaire types come into a project,
// from the luminaire database or from photometric files. The application
// keeps one host object (a subclass) with its settings for the whole run of
// the program; each selection run creates the type selector of an input
// format, which shows the dialogs, and merges what they hand back into the
// run's target list: new names through the add hook, same names replaced,
// skipped or asked about. The virtual operations are the host's hooks.
//
// Ownership: a type handed to the merge has one owner at every moment. A
// type that the add or replace hook accepted belongs to the host from then
// on (the base host leaves it to the caller, who finds it in the target
// list); a type that the merge does not put into the target list is
// destroyed by the merge, once. A type that a replacement pushes out of the
// target list is given back to the host (ReleaseReplacedLuminaireType),
// never destroyed by the merge itself.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "readers/input_format.h"
#include "selection/selection_host.h"

class CLumType;
class CListLumType;
class CWnd;
class ISettingsStore;

// The merge modes for names already in the target list.
inline constexpr int kMergeSkip = 0;
inline constexpr int kMergeAsk = 1;
inline constexpr int kMergeReplace = 2;

class CProductSelector : public ISelectionHost {
public:
    using EInputFormat = ::EInputFormat;
    using CListEInputFormat = ::CListEInputFormat;

    CProductSelector() = default;
    virtual ~CProductSelector() = default;
    CProductSelector(const CProductSelector&) = delete;
    CProductSelector& operator=(const CProductSelector&) = delete;

    // --- hooks of the host ---
    // Whether the selected types may be merged at all. Base: true.
    virtual bool CanMerge(const std::string& selectionText, const CListLumType& selected);
    // The merge mode for the selected types (see the source).
    virtual int AskMergeMode(const std::string& selectionText, const CListLumType& selected);
    // Before a type of a new name goes into the target list; true takes it
    // over. Base: true.
    virtual bool AddLuminaireType(CLumType* type);
    virtual void OnLuminaireTypeAdded(CLumType* type);
    // Before a same-named type takes the place of the existing one; true
    // takes the new type over. Base: true.
    virtual bool ReplaceLuminaireType(CLumType* existing, CLumType* type);
    virtual void OnLuminaireTypeReplaced(CLumType* existing, CLumType* type);
    // The type that a replacement took out of the target list, after
    // OnLuminaireTypeReplaced. Base: destroys it, for a host whose types
    // belong to the target list; a host that holds its types elsewhere
    // disposes of it in its own way.
    virtual void ReleaseReplacedLuminaireType(CLumType* existing);
    // The Details buttons of the dialogs. Base: nothing.
    void ShowDetails(const CLumType& type) override;
    // The number of luminaires needed for the type. Base: 0.
    double GetLumTypeValue(const CLumType& type) override;
    // The names of the types that already exist. Base: none.
    void GetLumTypeNames(std::vector<std::string>& names) override;
    // Whether a type of that name already exists. Base: false.
    bool LumTypeExists(const std::string& name) override;

    // --- runs ---
    // One selection run: the format's dialogs, their types merged into the
    // target list. True when this run added or replaced a type.
    bool SelectLuminaireTypes(EInputFormat format, const std::string& path, CWnd* parent,
                              CListLumType* target);
    // Format 8: when some allowed format is a file format; others: when
    // they are in the allowed list.
    bool IsFormatAllowed(EInputFormat format) const;
    // Takes every type of the selected list over (see the class comment);
    // the list is empty afterwards.
    void MergeLuminaireTypes(const std::string& selectionText, CListLumType& selected) override;

    // --- settings ---
    // A copy of the list, in its order.
    void SetInputFormats(const CListEInputFormat& formats) { m_inputFormats = formats; }
    const CListEInputFormat& GetInputFormats() const override { return m_inputFormats; }
    void SetEditLuminaireData(bool on) { m_editLuminaireData = on; }
    bool GetEditLuminaireData() const override { return m_editLuminaireData; }
    void SetAutoOpenAreas(bool on) { m_autoOpenAreas = on; }
    bool GetAutoOpenAreas() const override { return m_autoOpenAreas; }
    void SetPreferredColour(const std::string& colour) { m_preferredColour = colour; }
    std::string GetPreferredColour() const override { return m_preferredColour; }
    void SetLanguage(const std::string& language) { m_language = language; }
    std::string GetLanguage() const override { return m_language; }
    void SetMultipleSelection(bool on) { m_multipleSelection = on; }
    bool GetMultipleSelection() const override { return m_multipleSelection; }
    void SetShowSelectedLuminaire(bool on) { m_showSelectedLuminaire = on; }
    bool GetShowSelectedLuminaire() const override { return m_showSelectedLuminaire; }
    void SetProjectHasRoom(bool on) { m_projectHasRoom = on; }
    bool GetProjectHasRoom() const override { return m_projectHasRoom; }
    void SetShowDetailsButton(bool on) { m_showDetailsButton = on; }
    bool GetShowDetailsButton() const override { return m_showDetailsButton; }
    void SetReciprocalFactors(bool on) { m_reciprocalFactors = on; }
    bool GetReciprocalFactors() const override { return m_reciprocalFactors; }
    // The machine's settings the dialogs read (the database's download
    // page); none: nothing is read. The store must outlive the selector.
    void SetSettings(const ISettingsStore* settings) { m_settings = settings; }
    const ISettingsStore* GetSettings() const override { return m_settings; }

    // The mode of the merge under way, and whether the run added a type.
    int GetMergeMode() const { return m_mergeMode; }
    bool GetAdded() const { return m_added; }

private:
    // The new type takes the existing one's place (index in the target list).
    void Replace(int16_t index, CLumType* type);

    CListEInputFormat m_inputFormats;
    bool m_editLuminaireData = false;
    bool m_autoOpenAreas = false;
    std::string m_preferredColour;
    std::string m_language;
    bool m_added = false;
    bool m_multipleSelection = false;
    bool m_showSelectedLuminaire = false;
    bool m_projectHasRoom = false;
    bool m_showDetailsButton = false;
    bool m_reciprocalFactors = false;
    const ISettingsStore* m_settings = nullptr;
    int m_mergeMode = kMergeSkip;
    CListLumType* m_target = nullptr;
};
