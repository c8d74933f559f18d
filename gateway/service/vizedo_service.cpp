/*
 * Turns the command line into a running gateway and its end into an exit status. Run parses the
 * line once to answer help, version and usage errors; only if nothing was answered does the Poco
 * shell parse it again, this time calling the handlers that store the port and the memory budget,
 * and then call main. There the core starts on a bridge thread while the main thread waits for a
 * signal or an interrupt, joins the bridge and stops the core. The order wait, join, stop must be
 * kept.
 */
#include "gateway/service/vizedo_service.h"

#include <Poco/Util/HelpFormatter.h>
#include <Poco/Util/IntValidator.h>
#include <Poco/Util/Option.h>
#include <Poco/Util/OptionCallback.h>
#include <Poco/Util/OptionException.h>
#include <Poco/Util/OptionProcessor.h>
#include <Poco/Util/OptionSet.h>
#include <Poco/Util/Validator.h>

#include <exception>
#include <iostream>
#include <thread>
#include <utility>

#include <sys/stat.h>

#include "gateway/service/default_memory_budget.h"
#include "gateway/service/gateway_core.h"
#include "gateway/sessions/gateway_constants.h"
#include "gateway/transport/process_heap.h"

namespace ArdoVizedo {

namespace {

constexpr const char* kProgramName = "ardo-bridge";

// The service registration options of the Windows build.
struct WindowsServiceOption {
    const char* name;
    // Decides both whether "/name=value" is recognised and whether "--name" demands a value.
    bool takesValue;
    const char* help;
};
// One row serves both spellings: defineOptions makes "--startup" from it and
// WindowsServiceOptionIn recognises "/startup".
constexpr WindowsServiceOption kWindowsServiceOptions[] = {
    {"registerService", false, "Windows only: registers the gateway as a Windows service."},
    {"unregisterService", false, "Windows only: removes the gateway's Windows service."},
    {"displayName", true, "Windows only: the name the Windows service is shown by."},
    {"description", true, "Windows only: the Windows service's description."},
    {"startup", true, "Windows only: how the Windows service starts (auto or manual)."},
};

// The options as a Windows command line writes them ("/registerService",
// "/startup=auto"): plain arguments to the Linux option parser.
const char* WindowsServiceOptionIn(const std::string& argument) {
    for (const auto& [name, takesValue, help] : kWindowsServiceOptions) {
        const std::string option = std::string("/") + name;
        // "/startup=auto" matches through its beginning "/startup=", and a bare "/startup" matches
        // as a whole. "/startupX" matches neither way, nor does "/registerService=1", which takes
        // no value. The returned name points into the constant table, so it outlives the argument.
        if (argument == option || (takesValue && argument.rfind(option + "=", 0) == 0)) return name;
    }
    return nullptr;
}

// A budget below a few of a desktop's answers would shed every desktop.
constexpr int kMinimumMemoryBudgetMiB = 16;
// 1048576 MiB, which is 2^40 bytes once converted.
constexpr int kMaximumMemoryBudgetMiB = 1 << 20;

} // namespace

VizedoService::VizedoService() : port_(kApiPort) {}

VizedoService::~VizedoService() = default;

// Runs twice, for the set AnswerCommandLine builds and for the shell's own, so it must do nothing
// but add options. The base class adds --daemon and its companions.
void VizedoService::defineOptions(Poco::Util::OptionSet& options) {
    ServerApplication::defineOptions(options);
    // Answered by Run before the shell starts.
    options.addOption(Poco::Util::Option("help", "h", "Prints the options and exits.").required(false));
    options.addOption(
        Poco::Util::Option("version", "", "Prints the program's name and version and exits.").required(false));
    // Repeatable, so that naming one of these twice reaches the handler's explanation and not an
    // error about a duplicate option.
    for (const auto& [name, takesValue, help] : kWindowsServiceOptions) {
        Poco::Util::Option option(name, "", help);
        option.required(false).repeatable(true).callback(
            Poco::Util::OptionCallback<VizedoService>(this, &VizedoService::HandleWindowsServiceOption));
        if (takesValue) option.argument("value");
        options.addOption(option);
    }
    // The validator runs before the callback, so HandlePort sees only whole numbers from 1 to
    // 65535. The option takes ownership of the validator. A second --port is a usage error.
    options.addOption(Poco::Util::Option("port", "", "The port the desktop programs connect to (default: 7882).")
                          .required(false)
                          .repeatable(false)
                          .argument("port")
                          .validator(new Poco::Util::IntValidator(1, 65535))
                          .callback(Poco::Util::OptionCallback<VizedoService>(this, &VizedoService::HandlePort)));
    options.addOption(
        Poco::Util::Option("memory-budget", "",
                           "The memory budget in MiB that all desktop connections together may make the gateway "
                           "hold (default: a quarter of the memory the machine or its cgroup gives it, at least "
                           "1024).")
            .required(false)
            .repeatable(false)
            .argument("MiB")
            .validator(new Poco::Util::IntValidator(kMinimumMemoryBudgetMiB, kMaximumMemoryBudgetMiB))
            .callback(Poco::Util::OptionCallback<VizedoService>(this, &VizedoService::HandleMemoryBudget)));
}

int VizedoService::Run(int argc, char** argv) {
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
    return run(argc, argv);
}

std::optional<int> VizedoService::AnswerCommandLine(int argc, char** argv) {
    // The same options and parser the shell uses, so both read the line alike.
    Poco::Util::OptionSet options;
    // This also binds the callbacks, but the bare processor below never calls them: this first
    // pass changes no member.
    defineOptions(options);
    Poco::Util::OptionProcessor processor(options);
    processor.setUnixStyle(true);
    bool helpAsked = false;
    bool versionAsked = false;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string name;
            std::string value;
            // A plain argument such as "/startup=auto" is no option and is left for main. A lone
            // "--" is accepted but yields no name, so there is nothing to look up.
            if (!processor.process(argv[i], name, value) || name.empty()) continue;
            helpAsked = helpAsked || name == "help";
            versionAsked = versionAsked || name == "version";
            const Poco::Util::Option& option = options.getOption(name);
            // The processor only splits the line; checking values is the shell's part and must be
            // repeated here. Without it, "--port=70000" would pass this point and fail only after
            // --daemon had detached.
            if (option.validator() != nullptr) option.validator()->validate(option, value);
        }
        processor.checkRequired();
    } catch (const Poco::Util::OptionException& error) {
        // An error anywhere on the line wins over help and version: "--help --port=0" ends here,
        // since both are answered only after the loop.
        std::cerr << kProgramName << ": " << error.displayText() << "\nTry '" << kProgramName
                  << " --help' for more information.\n";
        return EXIT_USAGE;
    }
    if (helpAsked) {
        PrintHelp(options);
        return EXIT_OK;
    }
    if (versionAsked) {
        std::cout << kProgramName << ' ' << ApplicationVersion << '\n';
        return EXIT_OK;
    }
    return std::nullopt;
}

void VizedoService::PrintHelp(const Poco::Util::OptionSet& options) const {
    Poco::Util::HelpFormatter formatter(options);
    formatter.setUnixStyle(true);
    formatter.setCommand(kProgramName);
    formatter.setUsage("[options]");
    formatter.setHeader("The gateway between the desktop programs and the intercom frames. It serves the desktops "
                        "in the console until it is stopped (Ctrl+C, SIGTERM), or detached with --daemon. Options:");
    // Measures the widest option in the style chosen above, so it has to follow setUnixStyle.
    formatter.setAutoIndent();
    formatter.format(std::cout);
}

void VizedoService::HandleWindowsServiceOption(const std::string& name, const std::string&) { AnswerWindowsOnly(name); }

void VizedoService::HandlePort(const std::string&, const std::string& value) { port_ = std::stoi(value); }

void VizedoService::HandleMemoryBudget(const std::string&, const std::string& value) {
    // Widened before the shift: 2048 MiB is already 2^31 bytes, too much for a 32-bit int. The
    // smallest budget, 16, becomes 16777216.
    memoryBudget_ = static_cast<std::size_t>(std::stoi(value)) << 20;
}

// Reached from the option callback for "--startup" and from main for "/startup". The explanation
// is printed for the first such option only, but each call leaves the flag set, by which main
// refuses to serve.
void VizedoService::AnswerWindowsOnly(const std::string& option) {
    if (!windowsOnlyAsked_) {
        std::cerr << "The option \"" << option
                  << "\" registers a Windows service and exists on Windows only. On Linux, ardo-bridge runs in the "
                     "console, or detached with --daemon.\n";
    }
    windowsOnlyAsked_ = true;
    // Spares the rest of the line from being processed. The shell still calls main, which returns
    // the usage status.
    stopOptionsProcessing();
}

int VizedoService::main(const ArgVec& args) {
    for (const std::string& argument : args) {
        if (const char* name = WindowsServiceOptionIn(argument)) AnswerWindowsOnly(name);
    }
    if (windowsOnlyAsked_) return EXIT_USAGE;
    KeepFreedMemoryReturnable();
    // The settings, the key and the logs (rotated ones too) are the user's alone.
    ::umask(S_IRWXG | S_IRWXO);

    GatewayCoreOptions options;
    // A budget named by the user is taken as it is; the machine's memory is then not even read.
    if (memoryBudget_) {
        options.memoryBudget = *memoryBudget_;
        options.memoryBudgetSource = "named by --memory-budget";
    } else {
        const DerivedMemoryBudget derived = DeriveMemoryBudget(ReadMachineMemory());
        options.memoryBudget = derived.bytes;
        options.memoryBudgetSource = derived.derivation;
    }
    // A server that cannot serve ends the program in order, as a stop would.
    options.onServerFailure = [this] { signals_.Interrupt(); };
    GatewayCore core(std::move(options));
    // A plain bool is enough: the bridge thread writes it, and the main thread reads it only after
    // the join.
    bool startFailed = false;
    std::thread bridge;
    try {
        // The thread uses this function's locals by reference, so main may not return before
        // joining it. An exception leaving the thread would terminate the process, hence the inner
        // catch, which wakes the waiting main thread instead.
        bridge = std::thread([&] {
            try {
                core.Start(port_);
            } catch (const std::exception& error) {
                std::cerr << "  Error: the gateway cannot start: " << error.what() << '\n';
                startFailed = true;
                signals_.Interrupt();
            }
        });
    } catch (const std::exception& error) {
        std::cerr << "  Error: the gateway cannot start its bridge thread: " << error.what() << '\n';
        // No thread exists and the core was never started, so there is nothing to join or stop.
        return EXIT_OSERR;
    }
    const int signal = signals_.Wait();
    // Stop never overlaps Start.
    if (bridge.joinable()) bridge.join();
    // Also reached when Start threw, so Stop has to cope with a core that is only partly started.
    core.Stop();
    // Asked first, because a failed start also ends the wait through Interrupt and would otherwise
    // pass for a server failure. A real signal counts as a normal end; 0 means the wait was
    // interrupted from within.
    if (startFailed) return EXIT_SOFTWARE;
    return signal != 0 ? EXIT_OK : EXIT_UNAVAILABLE;
}

} // namespace ArdoVizedo
