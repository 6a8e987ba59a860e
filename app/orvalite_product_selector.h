//-----------------------------------------------------------------------------
// The application's product selector: the selector's hooks answered from
// the project it is attached to for one selection run. Types the user
// chooses go into the project's luminaire-type list; names are unique in
// that list, and the Details buttons show a type in the details sheet.
//-----------------------------------------------------------------------------
#pragma once

#include "selection/product_selector.h"

class CProjData;

class COrvaliteProductSelector : public CProductSelector {
public:
    COrvaliteProductSelector() = default;

    // Takes a type the user chose into the attached project; false (the
    // selector then destroys the type) when the project refuses it: no
    // project attached, or a type of that name already there. Only a type
    // taken over sets the added flag.
    bool AddLuminaireType(CLumType* type) override;
    // A name chosen twice in one run: the project keeps the type it already
    // holds (the base would destroy that type while the project lists it),
    // and the selector destroys the second one.
    bool ReplaceLuminaireType(CLumType* existing, CLumType* type) override;
    // The type in the details sheet, view only.
    void ShowDetails(const CLumType& type) override;
    // The lumen-method estimate of the number of luminaires of the type the
    // project's room needs, unrounded.
    double GetLumTypeValue(const CLumType& type) override;
    // The project's type names in list order.
    void GetLumTypeNames(std::vector<std::string>& names) override;
    // Whether the project holds a type of that name (first 45 characters;
    // an empty name matches none).
    bool LumTypeExists(const std::string& name) override;

    // For one selection run: remembers the project, clears the added flag
    // and tells the dialogs whether the project has a room.
    virtual void Attach(CProjData* project);
    // Forgets the project; the flags stay until the next Attach.
    virtual void Detach();
    // 1 when a type went into the project since Attach.
    virtual int IsModified() const { return m_added; }

    CProjData* GetProject() const { return m_project; }

private:
    CProjData* m_project = nullptr;
    int m_added = 0;
};
