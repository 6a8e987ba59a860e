//-----------------------------------------------------------------------------
// Reading a photometric file into a data set, as the file dialog does at
// every change of the selected file: the whole file from disk, recognition
// and the reader. The largest public IES file (1.3 MB, 263 × 361 values)
// and an Eulumdat file of 361 × 181 values; each should take well under
// 50 ms. The files come from the shared test data.
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "photometry/lum_dat.h"
#include "readers/reader_stream.h"
#include "readers/reader_warning.h"
#include "readers/vex_file_reader_eulumdat.h"
#include "readers/vex_file_reader_ies.h"

namespace {

template <class Reader> void BM_ReadFile(benchmark::State& state, const char* relative) {
    const std::filesystem::path path = std::filesystem::path(ORV_TESTDATA_DIR) / relative;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("shared test data not found");
        return;
    }
    SetReaderWarningSink([&](int, const std::string&, const std::string& label) {
        state.SkipWithError(("warning: " + label).c_str());
    });
    for (auto _ : state) {
        CReaderStream stream;
        if (stream.Open(path.string()) != CReaderStream::OpenResult::Ok) {
            state.SkipWithError("cannot open");
            break;
        }
        Reader reader(stream, path.filename().string());
        CLumDat d;
        if (!reader.CanRead() || !reader.Read(d))
            break;
        benchmark::DoNotOptimize(d.GetRow(0));
    }
    SetReaderWarningSink({});
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_ReadIes(benchmark::State& state, const char* relative) {
    BM_ReadFile<CVexFileReaderIes>(state, relative);
}

void BM_ReadEulumdat(benchmark::State& state, const char* relative) {
    BM_ReadFile<CVexFileReaderEulumdat>(state, relative);
}

} // namespace

BENCHMARK_CAPTURE(BM_ReadIes, ies_263x361_1_3MB,
                  "ies/eulumdat-rs/Preliminar_Interlab_IPT_fotometria_1_lm63-1995.ies")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadEulumdat, ldt_361x181, "ldt/eulumdat-py/sample7.ldt")
    ->Unit(benchmark::kMillisecond);
