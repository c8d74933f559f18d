// The benchmarks' main: runs them as Google Benchmark's own main does, and
// exits 1 when any of them reported an error (its run could not do its
// work: a flood that did not arrive, a program that did not start), so a
// benchmark that measured nothing never passes for one that did.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Counts the errors of the runs it reports, and reports them as `shown` does.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown) : shown_(std::move(shown)) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) ++errors_;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    int errors() const { return errors_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    int errors_ = 0;
};

// The display the command line asks for (--benchmark_format=json, or the
// console's), as the library's own main would choose it.
std::unique_ptr<benchmark::BenchmarkReporter> shownReporter(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--benchmark_format=json") == 0) return std::make_unique<benchmark::JSONReporter>();
    return std::make_unique<benchmark::ConsoleReporter>();
}

} // namespace

int main(int argc, char** argv) {
    ErrorCountingReporter reporter(shownReporter(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors() > 0 ? 1 : 0;
}
