//-----------------------------------------------------------------------------
// The room illuminances: per switching mode the average luminance and
// illuminance of the six room surfaces that the inter-reflection produced,
// and the room's UGR-CEN, in three read-only tables. Compute All asks the
// application's calculation run for the room results still missing.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "controls/orv_dialog.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"

class CListSwiMod;

// Computes the missing room results with progress: the surface values,
// and the UGR values when ugr is set. The run reports its own messages.
using RoomResultsCompute = std::function<void(bool ugr, CWnd* parent)>;

class CIlluminanceDlg : public COrvDialog, public COrvObserver {
public:
    static constexpr UINT kTemplateId = 6008;
    static constexpr int kIlluminanceGroupId = 6211;
    static constexpr int kLuminanceGroupId = 6212;
    static constexpr int kUgrGroupId = 6213;
    static constexpr int kComputeAllId = 6214;
    static constexpr int kIlluminanceTableId = 6215;
    static constexpr int kLuminanceTableId = 6217;
    static constexpr int kUgrTableId = 6218;

    // ugrFlag: 1 when the room asks for the UGR quality figure.
    CIlluminanceDlg(CListSwiMod* modes, RoomResultsCompute compute, short ugrFlag, CWnd* parent);
    ~CIlluminanceDlg() override;
    CIlluminanceDlg(const CIlluminanceDlg&) = delete;
    CIlluminanceDlg& operator=(const CIlluminanceDlg&) = delete;

    COrvSpreadSheet& Luminances() { return m_luminances; }
    COrvSpreadSheet& Illuminances() { return m_illuminances; }
    COrvSpreadSheet& Ugr() { return m_ugr; }

    void OnComputeAll();
    // The tables are read-only: nothing to answer.
    void Notify(int, int, int, int) override {}

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void InitSurfaceTable(COrvSpreadSheet& table, int modeCount);
    void InitUgrTable(COrvSpreadSheet& table, int modeCount);
    void FillLuminances();
    void FillIlluminances();
    void FillUgr();
    // Surface values of every mode into the table: luminances or not.
    void FillSurfaces(COrvSpreadSheet& table, bool luminances);
    void UpdateComputeState();
    bool IsComplete() const;

    CListSwiMod* m_modes;
    RoomResultsCompute m_compute;
    short m_ugrFlag;
    COrvSpreadSheet m_luminances{kLuminanceTableId};
    COrvSpreadSheet m_illuminances{kIlluminanceTableId};
    COrvSpreadSheet m_ugr{kUgrTableId};
};
