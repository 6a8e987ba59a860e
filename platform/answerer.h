//-----------------------------------------------------------------------------
// The scripted user of the UI tests. While scripting is on, every message
// box (and later every common dialog) asks the answerer what to press
// instead of waiting for a person: a test queues presses ("press IDYES"),
// and a box that finds no press queued is reported as a failure and
// dismissed, so a test can never block on a forgotten box.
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
    std::string kind;    // "message box"
    std::string caption; // Windows-1252 bytes, like all texts of the program
    std::string text;
    unsigned icon = 0;        // MB_ICON* of the box, 0 for none
    std::vector<int> buttons; // the ID* buttons of the box
    int defaultButton = 0;    // ID* of the default button, 0 for none
};

class Answerer {
public:
    // Receives what went wrong (a box without a scripted press, a press the
    // box cannot take); the test main turns it into a test failure.
    using Complaint = std::function<void(const std::string& what)>;

    static void EnableScripting(Complaint complain);
    static void DisableScripting();
    static bool IsScripting();

    // Queues a press for the next box: an ID* button, kPressEscape or kPressClose.
    static void Press(int press);
    static std::size_t PendingPresses();
    // Every question asked since the last Reset, oldest first.
    static const std::vector<AnswererQuestion>& Questions();
    // Forgets queued presses and recorded questions (between tests).
    static void Reset();

    // For boxes: records the question and returns the next queued press;
    // without one, complains and returns nothing (the box then dismisses itself).
    static std::optional<int> Answer(const AnswererQuestion& question);
    static void Complain(const std::string& what);
};
