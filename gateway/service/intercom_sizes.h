#pragma once
// What the gateway knows of each live intercom's size while sessions are
// open to it or wait for it, so that a session is admitted by what it will
// hold, reserved before its model fills:
// - the size one session's frame told, for every session after it;
// - for a first session, a stated estimate (a large intercom's); while
//   that session connects, others to the same intercom wait for the size
//   its frame tells rather than being admitted on a guess, so desktops that
//   connect together are admitted one by one by what they will hold;
// - a first session that settles without the size (its frame asked for a
//   login, or did not answer) lets those waiting go on, each on the estimate.
// An intercom is forgotten once no session holds it and none waits for it.
//
// Threads: the worker only (it owns the sessions); unguarded.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ArdoVizedo {

class IntercomSizes {
public:
    // Runs a waiting admission again (posted to its connection's lane).
    using Resume = std::function<void()>;
    using Resumes = std::vector<Resume>;

    // Where a session admitted to an intercom stands in telling its size.
    enum class Learning {
        Known,      // admitted by a size told before, or told since
        Connecting, // admitted on the estimate; its frame has yet to answer
        Unsettled,  // admitted on the estimate; answered without the size
    };

    struct Admission {
        bool wait = false;     // wait for the size, then ask again
        std::size_t bytes = 0; // what to reserve, when not waiting
        Learning learning = Learning::Known;
    };

    // How a session to `intercom` is to be admitted now; changes nothing.
    // `estimate`: what a first session is admitted as.
    Admission Ask(const std::string& intercom, std::size_t estimate) const;
    // Waits for the intercom's size; `resume` is returned once it is known,
    // or once the session finding it settles without it or goes.
    void Wait(const std::string& intercom, Resume resume);
    // A session was admitted to the intercom as `Ask` said.
    void Join(const std::string& intercom, Learning learning);
    // A session's frame told the intercom's size: `bytes` for every later session.
    Resumes Learned(const std::string& intercom, Learning was, std::size_t bytes);
    // A connecting session answered without the size.
    Resumes Settled(const std::string& intercom);
    // A session let the intercom go (its connection closed, another intercom
    // or a file chosen).
    Resumes Leave(const std::string& intercom, Learning learning);

    // What is known of it; for tests and logs.
    std::optional<std::size_t> KnownBytes(const std::string& intercom) const;
    std::size_t WaitingFor(const std::string& intercom) const;
    std::size_t IntercomCount() const { return intercoms_.size(); }

private:
    struct Intercom {
        std::optional<std::size_t> knownBytes;
        std::size_t sessions = 0;
        std::size_t connecting = 0; // sessions admitted on the estimate whose frame has not answered
        bool settledWithoutSize = false;
        Resumes waiting;
    };

    // Those waiting, once no session is finding the size; forgets an
    // intercom that nobody holds.
    Resumes Release(std::map<std::string, Intercom>::iterator entry);

    std::map<std::string, Intercom> intercoms_;
};

} // namespace ArdoVizedo
