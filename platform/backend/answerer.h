//-----------------------------------------------------------------------------
// The scripted user of the UI tests. While scripting is on, every message
// box and every chooser (file, folder and colour dialogs) asks the answerer
// what to do instead of waiting for a person: a test queues answers ("press
// IDYES", "choose plan.ovi"), and a box that finds none queued is reported
// as a failure and dismissed, so a test can never block on a forgotten box.
// A chooser that stays open after an answer (a refused file name) asks again.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Presses other than a button: the Escape key and the window's close button.
inline constexpr int kPressEscape = -1;
inline constexpr int kPressClose = -2;

// What a box showed, as read back from the real window.
struct AnswererQuestion {
    // "message box", "open file dialog", "save file dialog", "folder
    // dialog", "colour dialog", "print dialog" or "print setup dialog".
    std::string kind;
    std::string caption; // UTF-8, like all texts of the program
    // The message of a box; the folder a file or folder dialog shows.
    std::string text;
    unsigned icon = 0;        // MB_ICON* of the box, 0 for none
    std::vector<int> buttons; // the ID* buttons of the box
    int defaultButton = 0;    // ID* of the default button, 0 for none
    // A chooser's value: the text of the file-name field, the colour as
    // "#rrggbb", or the print dialog's choice (see print_dialog.h).
    std::string value;
};

// One scripted answer: a press, or a value that a chooser takes before it
// presses OK. The three others leave the chooser open and ask again: files
// marked in a file dialog's list (the selection changes), a folder opened
// in it, or a task run while the chooser waits (the user works in the
// dialog's own controls).
struct AnswererAnswer {
    int press = 0;
    std::optional<std::string> value;
    std::optional<std::vector<std::string>> select;
    std::optional<std::string> folder;
    std::function<void()> act;
    // Not a press or a choice: the chooser stays open.
    bool KeepsOpen() const { return select || folder || act; }
};

class Answerer {
public:
    // Receives what went wrong (a box without a scripted press, a press the
    // box cannot take); the test main turns it into a test failure.
    using Complaint = std::function<void(const std::string& what)>;

    static void EnableScripting(Complaint complain);
    static void DisableScripting();
    static bool IsScripting();

    // Queues a press for the next box: an ID* button, kPressEscape or
    // kPressClose. A chooser takes IDOK as it stands and any other press as
    // Cancel.
    static void Press(int press);
    // Queues a choice for the next chooser, which then presses OK: the text
    // typed into a file dialog's file-name field (a name or a path), the
    // folder of a folder dialog, the colour of a colour dialog ("#rrggbb").
    static void Choose(const std::string& value);
    // Queues, for the next file dialog, a click on these files of its list
    // (names in the folder shown, or paths; several for a multiple
    // selection): the file-name field shows them and the dialog is told
    // that the selection changed.
    static void Select(const std::vector<std::string>& names);
    // Queues, for the next file dialog, the opening of this folder.
    static void OpenFolder(const std::string& folder);
    // Queues a task for the next chooser to run while it waits.
    static void Act(std::function<void()> task);
    // Answers queued and not yet used.
    static std::size_t PendingPresses();
    // Every question asked since the last Reset, oldest first.
    static const std::vector<AnswererQuestion>& Questions();
    // Forgets queued presses and recorded questions (between tests).
    static void Reset();

    // For boxes: records the question and returns the next queued press;
    // without one, complains and returns nothing (the box then dismisses itself).
    static std::optional<int> Answer(const AnswererQuestion& question);
    // The same for choosers, whose answer may be a value.
    static std::optional<AnswererAnswer> AnswerChooser(const AnswererQuestion& question);
    static void Complain(const std::string& what);
};
