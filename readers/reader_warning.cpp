//-----------------------------------------------------------------------------
// The readers' warning sink.
//-----------------------------------------------------------------------------
#include "readers/reader_warning.h"

#include <cstdio>

#include "base/process_hooks.h"

namespace {

ReaderWarningSink& Sink() {
    static ReaderWarningSink sink;
    return sink;
}

[[maybe_unused]] const bool kHookRegistered =
    RegisterProcessHook("reader warning sink", [] { return static_cast<bool>(Sink()); });

} // namespace

ReaderWarningSink SetReaderWarningSink(ReaderWarningSink sink) {
    ReaderWarningSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void ReportReaderWarning(int number, const std::string& fileName, const std::string& label) {
    if (Sink()) {
        Sink()(number, fileName, label);
        return;
    }
    std::fprintf(stderr, "warning %d: %s: %s\n", number, fileName.c_str(), label.c_str());
}
