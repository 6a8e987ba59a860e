//-----------------------------------------------------------------------------
// The modeless progress dialog of long computations: a title, up to eleven
// lines of a label and two values, the bar with its percentage, and Cancel.
// Waiting messages are dispatched whenever it changes, so it repaints and
// Cancel works while the computation runs; Cancel only raises a flag that
// the computation reads through SetPercent.
//-----------------------------------------------------------------------------
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "controls/orv_modeless_dialog.h"
#include "controls/orv_progress_ctrl.h"

constexpr UINT kProgressDialogTemplate = 1004;
constexpr int kProgressLineCount = 11;

class CTopLevelInputBlock;

class CProgressDlg : public COrvModelessDialog {
public:
    // userInterface: whether the program shows windows; without, the dialog
    // shows nothing and only keeps the cancel state.
    CProgressDlg(int titleText, int cancelText, int lineCount, CWnd* parent, bool userInterface);
    ~CProgressDlg() override;

    // Shows the dialog, disabling the top-level owner while it stays; true
    // without doing anything when the program runs without user interface.
    // While it stays, the run it shows holds every window that was there
    // before it: none takes input, commands posted to them are dropped and
    // their other posted messages wait, so that what the pump dispatches
    // starts no other work; only this dialog (Cancel) and the windows made
    // meanwhile take input.
    BOOL Create(CWnd* parent);

    // 1 to go on, 0 once Cancel was pressed. With a user interface the
    // value is clamped to 0..100 and shown when it changed; the waiting
    // messages are dispatched then, and at least every 50 ms while it
    // stands still.
    int SetPercent(int percent);
    void SetLineValues(int line, const std::string& first, const std::string& second);
    void SetLineString(int line, const std::string& first);
    void SetLineText(int line, int dialogText);
    void PumpMessages();

    int GetLastPercent() const { return m_lastPercent; }
    bool IsCancelled() const { return m_cancelled; }

    BOOL OnInitDialog() override;

protected:
    void OnCancel() override;
    // The window's Close (its title bar's button, Alt+F4) is Cancel.
    void OnClose() override;
    void OnDestroy() override;

private:
    bool HasUserInterface() const { return m_userInterface; }
    // The controls of a line: label, first value, second value, the spare.
    static UINT LabelId(int line);
    static UINT FirstId(int line);
    static UINT SecondId(int line);
    static UINT SpareId(int line);
    void SetItemText(UINT id, const std::string& text);
    void HideLinesFrom(int first);

    int m_titleText;
    int m_cancelText;
    int m_lineCount;
    CWnd* m_parent;
    bool m_userInterface;
    COrvProgressCtrl m_bar;
    int m_lastPercent = 0;
    bool m_percentShown = false;
    std::chrono::steady_clock::time_point m_lastPump;
    bool m_cancelled = false;
    CWnd* m_disabledOwner = nullptr;
    std::unique_ptr<CTopLevelInputBlock> m_runBlock;
};
