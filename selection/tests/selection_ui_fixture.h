// Test helpers of the selection's windows: the program's dialog and message
// texts in use, message boxes captured and answered by scripted buttons, a
// temporary folder, and the host of the tests, which keeps its luminaire
// types in a list as a project does and owns every type it is given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "controls/tests/temp_folder.h"
#include "controls/tests/text_tables_fixture.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "selection/product_selector.h"

class SelectionUiFixture : public TextTablesFixture {
protected:
    // The texts of the boxes shown so far, and forget them.
    std::vector<std::string> TakeBoxes() { return m_boxes.TakeTexts(); }
    // The text of a message without arguments.
    std::string Message(int number) const { return m_messageTexts.GetText(number); }

    MessageCapture m_boxes;
    TempFolder m_folder;
};

// The host of the tests: its types in a list it owns, every hook recorded
// ("add NAME", "added NAME", "replace NAME", "replaced NAME", "release
// NAME", "details NAME"), names refused by the add hook, a replace hook
// that may refuse, and the number of luminaires needed as lamps × flux /
// 1000.
class TestHost : public CProductSelector {
public:
    TestHost() {
        SetInputFormats({EInputFormat::Ies, EInputFormat::DatabaseNamed, EInputFormat::Eulumdat,
                         EInputFormat::Ltli, EInputFormat::Tm14, EInputFormat::Zanphot});
        SetEditLuminaireData(true);
        SetShowSelectedLuminaire(true);
        SetShowDetailsButton(true);
    }
    ~TestHost() override {
        while (!m_types.IsEmpty())
            delete m_types.RemoveAt(0);
    }

    bool CanMerge(const std::string& text, const CListLumType& selected) override {
        log.push_back("can merge");
        return canMerge && CProductSelector::CanMerge(text, selected);
    }
    bool AddLuminaireType(CLumType* type) override {
        log.push_back("add " + type->GetName());
        if (refusedNames.count(type->GetName()))
            return false;
        m_types.Add(type);
        return true;
    }
    void OnLuminaireTypeAdded(CLumType* type) override {
        log.push_back("added " + type->GetName());
    }
    bool ReplaceLuminaireType(CLumType* existing, CLumType* type) override {
        log.push_back("replace " + existing->GetName());
        const int16_t index = m_types.Find(existing);
        if (refuseReplace || index < 0)
            return false;
        m_types.SetAt(index, type);
        return true;
    }
    void OnLuminaireTypeReplaced(CLumType* existing, CLumType*) override {
        log.push_back("replaced " + existing->GetName());
    }
    void ReleaseReplacedLuminaireType(CLumType* existing) override {
        log.push_back("release " + existing->GetName());
        delete existing;
    }
    void ShowDetails(const CLumType& type) override {
        log.push_back("details " + type.GetName());
        // What the type sends into the plane C 90 at 45 degrees.
        detailsIntensity =
            type.GetLumDat() ? type.GetLumDat()->GetIntensity(kC90, kGamma45, 0) : -1;
    }
    double GetLumTypeValue(const CLumType& type) override {
        const CLumDat* dat = type.GetLumDat();
        return dat ? target * dat->GetNrOfLamps() * dat->GetLampFlux() / 1000.0 : 0.0;
    }
    bool LumTypeExists(const std::string& name) override {
        return m_types.FindByName(name) != nullptr;
    }

    // The room's target illuminance as a factor of the estimate: 0 for a
    // room without a target, whose estimate is 0 as the program's is.
    double target = 1.0;
    const CListLumType& Types() const { return m_types; }

    std::vector<std::string> log;
    std::set<std::string> refusedNames;
    bool refuseReplace = false;
    bool canMerge = true;
    static constexpr double kC90 = kHalfPi;
    static constexpr double kGamma45 = kPi / 4;
    float detailsIntensity = -1;

private:
    CListLumType m_types;
};
