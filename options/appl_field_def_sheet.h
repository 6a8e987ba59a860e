//-----------------------------------------------------------------------------
// The application-field defaults sheet: one page per field type the edition
// offers, each on a working copy of the type's default field and grid-point
// rule. OK leaves the active page and copies all nineteen records back into
// the defaults; Cancel discards the copies.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <memory>

#include "controls/orv_property_sheet.h"
#include "model/field.h"
#include "project/def_settings.h"

class CApplFieldDefPage;

// Which field types the edition offers, by type.
using ApplFieldTypesOffered = std::array<bool, kFieldTypeCount>;

class CApplFieldDefSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CApplFieldDefSheet)
public:
    CApplFieldDefSheet(int captionNumber, CDefSettings* defaults,
                       const ApplFieldTypesOffered& offered);
    ~CApplFieldDefSheet() override;

    BOOL OnInitDialog() override;
    // Leaves the active page; when it agrees, writes every record back.
    virtual void OnOK();

    // The page of a type; null for a type the edition does not offer.
    CApplFieldDefPage* GetTypePage(int16_t type) const;
    CApplFieldDefault& GetWorkingRecord(int16_t type);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CDefSettings* m_defaults;
    int m_captionNumber;
    std::array<CApplFieldDefault, kFieldTypeCount> m_working;
    std::array<std::unique_ptr<CApplFieldDefPage>, kFieldTypeCount> m_pages;
};
