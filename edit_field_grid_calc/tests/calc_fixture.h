// Test helper: the program's texts, a full project (room, two switching
// modes, grids, observers, R-tables and calculations), the editions'
// calculation offers, and a folder for pictures of the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/string_table.h"
#include "controls/tests/text_tables_fixture.h"
#include "edit_field_grid_calc/calc_type_table.h"
#include "project/proj_data.h"
#include "project/testing/project_builder.h"

enum class Edition { Indoor, Area, Road };

// The kinds each edition computes and whether it shows result types.
inline CalcEdition EditionOffer(Edition edition) {
    CalcEdition offer;
    for (int kind = 0; kind <= kLastCalcKind; ++kind) {
        bool on = false;
        switch (edition) {
        case Edition::Indoor:
            on = kind <= 2 || kind == 11;
            break;
        case Edition::Area:
            on = kind != 11;
            break;
        case Edition::Road:
            on = kind != 10 && kind != 11 && kind != 12;
            break;
        }
        offer.kinds[static_cast<std::size_t>(kind)] = on;
    }
    offer.resultTypesShown = edition == Edition::Indoor;
    return offer;
}

class CalcFixture : public TextTablesFixture {
protected:
    void SetUp() override {
        TextTablesFixture::SetUp();
        m_project = BuildFullProject();
    }

    CProjData& Project() { return *m_project; }
    std::string Dlg(int number) { return m_dialogTexts.GetText(number); }
    std::string Err(int number) { return m_messageTexts.GetText(number); }

    // The project's calculation of that name, and a new one of the kind on
    // the first grid and switching mode.
    CCalc& Calc(const std::string& name) { return *Project().GetCalcs().FindByName(name); }
    CCalc& AddCalc(const std::string& name, CalcKind kind) {
        CCalcDef def(Project().GetGrids().GetAt(0), Project().GetSwiMods().GetAt(0));
        def.SetName(name);
        def.SetKind(kind);
        auto* calc = new CCalc(def);
        Project().GetCalcs().Add(calc);
        return *calc;
    }

    static std::string PictureFolder() {
        const std::string folder = ORV_EDIT_FIELD_GRID_CALC_TEST_OUTPUT;
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::unique_ptr<CProjData> m_project;
};
