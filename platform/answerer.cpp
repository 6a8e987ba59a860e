//-----------------------------------------------------------------------------
// The scripted answerer's queue and record.
//-----------------------------------------------------------------------------
#include "platform/answerer.h"

#include "platform/message_box.h"

#include <cstdio>
#include <deque>
#include <utility>

namespace {

// Keeps one process-wide queue of scripted answers and a log of the questions asked. Tests append
// answers at the back through Queue; boxes and choosers take them from the front, one per
// question, through Answer or AnswerChooser. Switching scripting on or off leaves both lists
// alone, while Reset clears them but keeps the scripting state.
struct AnswererState {
    bool scripting = false;
    Answerer::Complaint complain;
    std::deque<AnswererAnswer> answers;
    std::vector<AnswererQuestion> questions;
};

AnswererState& State() {
    static AnswererState state;
    return state;
}

// Queues an answer made from the empty one by `fill`.
template <typename Fill> void Queue(Fill fill) {
    AnswererAnswer answer;
    // Runs before Queue returns, so the callers' lambdas may capture their parameters by
    // reference.
    fill(answer);
    State().answers.push_back(std::move(answer));
}

} // namespace

void Answerer::EnableScripting(Complaint complain) {
    State().scripting = true;
    State().complain = std::move(complain);
}

void Answerer::DisableScripting() {
    State().scripting = false;
    State().complain = nullptr;
}

bool Answerer::IsScripting() {
    return State().scripting;
}

void Answerer::Press(int press) {
    Queue([press](AnswererAnswer& a) { a.press = press; });
}

void Answerer::Choose(const std::string& value) {
    Queue([&value](AnswererAnswer& a) {
        a.press = IDOK;
        a.value = value;
    });
}

void Answerer::Select(const std::vector<std::string>& names) {
    // An empty list still sets the optional, so KeepsOpen is true.
    Queue([&names](AnswererAnswer& a) { a.select = names; });
}

void Answerer::OpenFolder(const std::string& folder) {
    Queue([&folder](AnswererAnswer& a) { a.folder = folder; });
}

void Answerer::Act(std::function<void()> task) {
    Queue([&task](AnswererAnswer& a) { a.act = std::move(task); });
}

std::size_t Answerer::PendingPresses() {
    return State().answers.size();
}

const std::vector<AnswererQuestion>& Answerer::Questions() {
    return State().questions;
}

void Answerer::Reset() {
    State().answers.clear();
    State().questions.clear();
}

std::optional<AnswererAnswer> Answerer::AnswerChooser(const AnswererQuestion& question) {
    AnswererState& s = State();
    // Recorded before the queue is checked, so a question without an answer still appears in
    // Questions.
    s.questions.push_back(question);
    if (s.answers.empty()) {
        Complain("unscripted " + question.kind + " \"" + question.caption + "\": " + question.text);
        return std::nullopt;
    }
    const AnswererAnswer answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

std::optional<int> Answerer::Answer(const AnswererQuestion& question) {
    const std::optional<AnswererAnswer> answer = AnswerChooser(question);
    if (!answer)
        return std::nullopt;
    // The answer has already left the queue, so a mismatch uses it up: after Choose and then
    // Press(IDYES), a first message box complains and gets nothing, and the second gets IDYES.
    if (answer->value || answer->KeepsOpen()) {
        Complain("a choice or a task for the " + question.kind + ": " + question.text);
        return std::nullopt;
    }
    return answer->press;
}

void Answerer::Complain(const std::string& what) {
    // Without a callback, as after DisableScripting, the complaint goes to stderr instead of being
    // lost.
    if (State().complain)
        State().complain(what);
    else
        std::fprintf(stderr, "answerer: %s\n", what.c_str());
}
