#pragma once
// Programs a test starts end with the test, however it ends: its own exit,
// a crash, a sanitizer's halt, a time-out's SIGKILL. The kernel kills such a
// child when the thread that started it ends (PR_SET_PDEATHSIG), so start
// it from a thread that outlives it: the test's own. Header only.
//
//   QProcess:  process.setChildProcessModifier(ArdoTesting::EndingWithThisProcess());
//   otherwise: ArdoTesting::SpawnEndingWithThisProcess(...)

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace ArdoTesting {

// In the child, between fork and exec (async-signal-safe calls only): the
// kernel is to kill it once `parent` is gone; if `parent` went before that
// took hold, the child ends at once.
inline void EndWithParent(pid_t parent) noexcept {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
}

// A QProcess child modifier that ends the child with this process.
inline std::function<void()> EndingWithThisProcess() {
    return [parent = ::getpid()] { EndWithParent(parent); };
}

// Starts `program` with those arguments (the first is its name) and that
// environment, its output and errors appended to the file `output` (made
// owner-only), ending with this process. The child's pid, or -1 with errno
// set when it could not start (its exec's error too).
inline pid_t SpawnEndingWithThisProcess(const std::string& program, std::vector<std::string> arguments,
                                        std::vector<std::string> environment, const std::string& output) {
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (auto& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);
    // The exec's error comes back on this pipe; it closes unread on success.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        EndWithParent(parent);
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (file >= 0 && ::dup2(file, STDOUT_FILENO) >= 0 && ::dup2(file, STDERR_FILENO) >= 0) {
            ::execve(program.c_str(), argv.data(), envp.data());
        }
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = child < 0 ? errno : 0;
    if (child > 0) {
        ssize_t got = 0;
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (got == static_cast<ssize_t>(sizeof error)) {
            ::waitpid(child, nullptr, 0);
        } else {
            error = 0;
        }
    }
    ::close(report[0]);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return child;
}

} // namespace ArdoTesting
