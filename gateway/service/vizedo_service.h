#pragma once
// The gateway program: a server application that runs the gateway core in
// the console (or detached with --daemon) until it is asked to stop.
//
// Threads: the main thread runs the shell and waits; a short bridge thread
// runs the core's Start; the core starts its own threads after both.
// `Run` answers --help, --version and a faulty command line before the shell
// starts (and before --daemon detaches), so the answer reaches the terminal.

#include <Poco/Util/ServerApplication.h>

#include <cstddef>
#include <optional>
#include <string>

#include "gateway/service/platform/termination_signals.h"

namespace ArdoVizedo {

class VizedoService : public Poco::Util::ServerApplication {
public:
    VizedoService();
    ~VizedoService() override;

    // The program's exit status.
    int Run(int argc, char** argv);

protected:
    void defineOptions(Poco::Util::OptionSet& options) override;
    int main(const ArgVec& args) override;

private:
    // The exit status once the command line is answered without serving
    // (help, version, a usage error); none when the gateway is to start.
    std::optional<int> AnswerCommandLine(int argc, char** argv);
    void PrintHelp(const Poco::Util::OptionSet& options) const;
    void HandleWindowsServiceOption(const std::string& name, const std::string& value);
    void HandlePort(const std::string& name, const std::string& value);
    void HandleMemoryBudget(const std::string& name, const std::string& value);
    void AnswerWindowsOnly(const std::string& option);

    // First: the termination signals are blocked before any thread starts.
    TerminationSignals signals_;
    int port_;
    std::optional<std::size_t> memoryBudget_; // none: derived from the machine at start
    bool windowsOnlyAsked_ = false;
};

} // namespace ArdoVizedo
