// A fuzz target's main outside the fuzz build: feeds every file of its seed
// corpus to LLVMFuzzerTestOneInput once, in name order, so the release and
// sanitizer builds run the corpus as an ordinary test. A finding ends the
// run as it would under libFuzzer, naming the input that made it; a corpus
// that cannot be read fails the run.
//
// Without arguments it replays the corpus folder it was built with; given
// files or folders (a crash input to reproduce), it replays those instead.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Present only where a sanitizer's runtime is linked in.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The input being replayed, for the report of a finding.
const char* g_current = nullptr;

void NameCurrentInput() {
    if (!g_current) return;
    constexpr char kPrefix[] = "\nthe finding came from ";
    // Only async-signal-safe calls: this runs in a signal handler.
    ssize_t ignored = write(STDERR_FILENO, kPrefix, sizeof kPrefix - 1);
    ignored = write(STDERR_FILENO, g_current, std::strlen(g_current));
    ignored = write(STDERR_FILENO, "\n", 1);
    static_cast<void>(ignored);
}

extern "C" void OnFatalSignal(int signal) {
    NameCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void NameInputsOfFindings() {
    for (const int signal : {SIGABRT, SIGSEGV, SIGILL, SIGFPE, SIGBUS}) std::signal(signal, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(NameCurrentInput);
}

// The files a path names: itself, or a folder's regular files by name.
bool CollectInputs(const fs::path& path, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        inputs.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        std::fprintf(stderr, "no such corpus file or folder: %s\n", path.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
        if (entry.is_regular_file(error)) found.push_back(entry.path());
    }
    if (error) {
        std::fprintf(stderr, "cannot list %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

// The file's bytes in an allocation of exactly their size, as libFuzzer
// hands them: a read past the end is an AddressSanitizer finding.
bool ReplayOne(const fs::path& input) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    const std::string name = input.string();
    g_current = name.c_str();
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    g_current = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> roots;
    for (int i = 1; i < argc; ++i) roots.emplace_back(argv[i]);
    if (roots.empty()) roots.emplace_back(ARDO_CORPUS_DIR);

    std::vector<fs::path> inputs;
    for (const fs::path& root : roots) {
        if (!CollectInputs(root, inputs)) return 2;
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    NameInputsOfFindings();
    for (const fs::path& input : inputs) {
        if (!ReplayOne(input)) return 2;
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
