//-----------------------------------------------------------------------------
// The scripted answerer's queue and record.
//-----------------------------------------------------------------------------
#include "platform/answerer.h"

#include <cstdio>
#include <deque>
#include <utility>

namespace {

struct AnswererState {
    bool scripting = false;
    Answerer::Complaint complain;
    std::deque<int> presses;
    std::vector<AnswererQuestion> questions;
};

AnswererState& State() {
    static AnswererState state;
    return state;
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
    State().presses.push_back(press);
}

std::size_t Answerer::PendingPresses() {
    return State().presses.size();
}

const std::vector<AnswererQuestion>& Answerer::Questions() {
    return State().questions;
}

void Answerer::Reset() {
    State().presses.clear();
    State().questions.clear();
}

std::optional<int> Answerer::Answer(const AnswererQuestion& question) {
    AnswererState& s = State();
    s.questions.push_back(question);
    if (s.presses.empty()) {
        Complain("unscripted " + question.kind + " \"" + question.caption + "\": " + question.text);
        return std::nullopt;
    }
    const int press = s.presses.front();
    s.presses.pop_front();
    return press;
}

void Answerer::Complain(const std::string& what) {
    if (State().complain)
        State().complain(what);
    else
        std::fprintf(stderr, "answerer: %s\n", what.c_str());
}
