//-----------------------------------------------------------------------------
// Test helper for the luminaire details sheet: the program's text tables,
// captured messages, a luminaire type with an analytic data set and named
// product data, and a run of the sheet with a step inside its modal loop.
//-----------------------------------------------------------------------------
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "controls/control_text.h"
#include "controls/string_table.h"
#include "controls/tests/message_capture.h"
#include "edit_room_lum/lum_details_sheet.h"
#include "edit_room_lum/tests/text_tables_fixture.h"
#include "photometry/tests/table_builder.h"
#include "platform/testing/ui_driver.h"

class LumDetailsFixture : public TextTablesFixture {
protected:
    void SetUp() override {
        TextTablesFixture::SetUp();
        m_type = MakeType("Downlight 1x36W");
        m_other = MakeType("Other type");
        m_types.Add(m_type.get());
        m_types.Add(m_other.get());
    }
    void TearDown() override {
        m_types.RemoveAll();
        TextTablesFixture::TearDown();
    }

    // A type over a cosine downlight with its product texts filled in.
    static std::unique_ptr<CLumType> MakeType(const std::string& name) {
        auto* d = new CLumDat;
        FillTable(*d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, Cover({0, kPi}, 5),
                  [](double, double g) { return g < kHalfPi ? 300.0 * std::cos(g) : 0.0; });
        d->SetHousingName("Housing A");
        d->SetLampName("T26 36W");
        d->SetPowerConsumption(42.0f);
        CLumShape box;
        box.kind = kShapeBox;
        box.length[0] = 0.3f, box.length[1] = 1.2f, box.length[2] = 0.1f;
        d->SetGeometry(box);
        d->SetOpticalShape(box);
        d->ClearModified();
        auto type = std::make_unique<CLumType>(d);
        type->SetName(name);
        return type;
    }

    // Runs the sheet; step runs inside it with the sheet active, then the
    // sheet is closed by step (or by Cancel after it).
    int Run(CLumDetailsSheet& sheet, const std::function<void()>& step) {
        orv::testing::PostTask([&sheet, step] {
            orv::testing::ActivateWindow(&sheet);
            step();
            if (sheet.GetSafeHwnd() && sheet.IsWindowVisible())
                sheet.EndDialog(IDCANCEL);
        });
        return sheet.DoModal();
    }

    // The texts of the messages shown so far, and forget them.
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> texts;
        for (const CapturedBox& box : m_messages.boxes)
            texts.push_back(box.text);
        m_messages.boxes.clear();
        return texts;
    }

    static void SetEditText(CWnd* page, int id, const char* text) {
        page->GetDlgItem(id)->SetWindowText(text);
    }

    static std::string PicturePath(const std::string& name) {
        std::filesystem::create_directories(ORV_EDIT_ROOM_LUM_TEST_OUTPUT);
        return std::string(ORV_EDIT_ROOM_LUM_TEST_OUTPUT) + "/" + name;
    }

    MessageCapture m_messages;
    std::unique_ptr<CLumType> m_type;
    std::unique_ptr<CLumType> m_other;
    CListLumType m_types;
};
