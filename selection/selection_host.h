//-----------------------------------------------------------------------------
// What a type selector asks of the run that opened it: the settings its
// dialogs follow, the project's existing types, the Details buttons, and
// the merge of the types it hands back. The product selector is the one
// host; the type selectors know only this face of it.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "readers/input_format.h"

class CLumType;
class CListLumType;
class ISettingsStore;

class ISelectionHost {
public:
    ISelectionHost() = default;
    ISelectionHost(const ISelectionHost&) = delete;
    ISelectionHost& operator=(const ISelectionHost&) = delete;

    // Takes every type of the selected list over; the list is empty
    // afterwards.
    virtual void MergeLuminaireTypes(const std::string& selectionText, CListLumType& selected) = 0;
    // The Details buttons of the dialogs.
    virtual void ShowDetails(const CLumType& type) = 0;
    // The number of luminaires needed for the type.
    virtual double GetLumTypeValue(const CLumType& type) = 0;
    // The names of the types that already exist.
    virtual void GetLumTypeNames(std::vector<std::string>& names) = 0;
    // Whether a type of that name already exists.
    virtual bool LumTypeExists(const std::string& name) = 0;

    // The settings the dialogs follow.
    virtual const CListEInputFormat& GetInputFormats() const = 0;
    virtual bool GetEditLuminaireData() const = 0;
    virtual bool GetAutoOpenAreas() const = 0;
    virtual std::string GetPreferredColour() const = 0;
    virtual std::string GetLanguage() const = 0;
    virtual bool GetMultipleSelection() const = 0;
    virtual bool GetShowSelectedLuminaire() const = 0;
    virtual bool GetProjectHasRoom() const = 0;
    virtual bool GetShowDetailsButton() const = 0;
    virtual bool GetReciprocalFactors() const = 0;
    // The machine's settings the dialogs read; none: nothing is read.
    virtual const ISettingsStore* GetSettings() const = 0;

protected:
    ~ISelectionHost() = default;
};
