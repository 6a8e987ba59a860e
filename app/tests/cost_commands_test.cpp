// The cost commands of the document: Cost Calculation (33020) and Cost
// Parameters (33021) open their dialogs on the document's project; OK
// marks the document modified without a view hint, Cancel leaves both.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "model/cost_params.h"
#include "model/luminaire.h"
#include "options/cost_calc_dlg.h"
#include "options/cost_params_dlg.h"
#include "photometry/lum_type.h"

using orv::testing::PostTask;

namespace {

constexpr UINT kCostCalcCommand = 33020;
constexpr UINT kCostParamsCommand = 33021;

class CostCommands : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        auto* type = new CLumType;
        type->SetName("Downlight");
        Project().AddLumType(type);
        Project().AddLum(new CLum(CVector3D(5, 5, 3), type), 0, 1.0f);
        Project().GetCostParams().SetCurrency("EUR");
        m_doc->SetModifiedFlag(FALSE);
    }
    // Runs the command; inside its dialog the currency becomes "CHF" and
    // OK or Cancel is pressed.
    template <typename Dialog> void Run(UINT command, int currencyId, bool ok) {
        PostTask([currencyId, ok] {
            auto* dialog = dynamic_cast<Dialog*>(orv::testing::ModalWindow());
            ASSERT_NE(dialog, nullptr) << "the command opened no dialog";
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            dialog->GetDlgItem(currencyId)->SetWindowText("CHF");
            orv::testing::Click(dialog->GetDlgItem(ok ? IDOK : IDCANCEL));
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(command, CN_COMMAND, nullptr));
    }
};

TEST_F(CostCommands, OkMarksTheDocumentModifiedWithoutAHint) {
    const struct {
        UINT command;
        bool ok;
    } cases[] = {{kCostCalcCommand, false},
                 {kCostCalcCommand, true},
                 {kCostParamsCommand, false},
                 {kCostParamsCommand, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << (c.ok ? " OK" : " Cancel"));
        Project().GetCostParams().SetCurrency("EUR");
        m_doc->SetModifiedFlag(FALSE);
        ASSERT_TRUE(m_doc->OnCmdMsg(c.command, CN_QUERY_COMMAND, nullptr)) << "not connected";
        if (c.command == kCostCalcCommand)
            Run<CCostCalcDlg>(c.command, CCostCalcDlg::kCurrencyId, c.ok);
        else
            Run<CCostParamsDlg>(c.command, CCostParamsDlg::kCurrencyId, c.ok);
        EXPECT_EQ(Project().GetCostParams().GetCurrency(), c.ok ? "CHF" : "EUR");
        EXPECT_EQ(m_doc->IsModified() != 0, c.ok);
        EXPECT_TRUE(m_view.hints.empty());
    }
}

} // namespace
