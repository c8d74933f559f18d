#pragma once
// The answers the desktop awaits, so that a gateway that sends an answer
// twice has it applied once: each answer whose handling asks the next
// requests (the intercom connection's, the matrix list's) or that answers a
// request by its request id (a port, its setup pages and keypanels, a
// list) is kept by its key, its type with the request id and what it is
// about. An answer that arrives is taken when a request awaits it, or when
// it differs from the last answer of its key taken (a later answer holds);
// the same answer again with no request awaiting it is not.
//
// Threads: Await on the main thread (the request senders), Take on the
// client's event-loop thread; `lock_` guards the table.

#include "common/thread_annotations.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace QuenbyMessages {
class TavroMessage;
}

namespace tavro_desktopclient {

struct AnswerKey {
    int messageType = -1;
    int requestId = 0;
    // What the answer is about (a port, a port's page or keypanel, a list
    // entry), as the request named it; 0 for what has one answer only.
    int subject = 0;
    int part = 0;
    auto operator<=>(const AnswerKey&) const = default;
};

// The key of a kept answer; nothing for answers of other kinds.
std::optional<AnswerKey> keptAnswerKey(const QuenbyMessages::TavroMessage& answer);

class AwaitedAnswers {
public:
    // A request sent: its answer is awaited.
    void Await(const AnswerKey& key);
    // Whether a kept answer is to be applied; `digest` tells one answer
    // from another.
    bool Take(const AnswerKey& key, std::uint64_t digest);

    // Past this many keys (an intercom's ports, pages, keypanels and lists
    // several times over), those no request awaits are forgotten.
    static constexpr std::size_t kKeptAtMost = 65536;

private:
    struct Entry {
        int awaited = 0;
        std::optional<std::uint64_t> lastTaken;
    };
    Entry& EntryOf(const AnswerKey& key) ARDO_REQUIRES(lock_);
    ArdoThreads::Mutex lock_;
    std::map<AnswerKey, Entry> entries_ ARDO_GUARDED_BY(lock_);
};

// One answer's digest: of its compact text, so that answers alike but for
// their layout are alike.
std::uint64_t answerDigest(QuenbyMessages::TavroMessage& answer);

} // namespace tavro_desktopclient
