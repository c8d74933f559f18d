#pragma once
// Change records: one change of a frame's configuration on its way from the
// gateway to the frame. A record builds the set messages that write the
// change and the requests that read the changed values back after the
// frame has activated it; the Intercom moves both lists out of it.
//
// Thread safety: none inside. A record is used by one thread at a time:
// built on the gateway's worker, handed over with its ownership, then
// prepared and built on the session's worker (or, for an immediate record,
// by the caller of TesselSession::SubmitChange).

#include "protocol/messages/tessel_message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ArdoComm {

class IntercomCapabilities;

/// Messages in sending order; each is owned by exactly one list at a time.
using MessageList = std::vector<std::unique_ptr<Tessel::TesselMessage>>;

class Change {
public:
    Change() = default;
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    virtual ~Change() = default;

    /// Appends this record's set messages and read-back requests; called once.
    virtual void BuildMessages() = 0;
    virtual MessageList& GetSetMessages() { return setMessages_; }
    virtual MessageList& GetReadBackMessages() { return readBackMessages_; }
    /// The apply sequence must close with an activation.
    virtual bool NeedsActivation() const { return true; }
    /// The apply sequence must replicate instead of activating.
    virtual bool NeedsReplicateApply() const { return false; }
    /// Sent at once instead of waiting for the next apply sequence.
    virtual bool IsImmediate() const { return false; }

    /// Runs BuildMessages. A build that throws is logged and leaves both
    /// lists empty (false), so a broken record never takes the building
    /// thread down and never sends half of a change.
    bool Build();

protected:
    /// Appends a new set message and returns it for filling.
    template <typename Set>
    Set& addSet() {
        return add<Set>(setMessages_);
    }
    /// Appends a new read-back request and returns it for filling.
    template <typename ReadBack>
    ReadBack& addReadBack() {
        return add<ReadBack>(readBackMessages_);
    }

    MessageList setMessages_;
    MessageList readBackMessages_;

private:
    void reportFailedBuild(const std::string& reason) const;

    template <typename Message>
    static Message& add(MessageList& list) {
        auto message = std::make_unique<Message>();
        Message& added = *message;
        list.push_back(std::move(message));
        return added;
    }
};

/// A record that asks what the frame supports while it builds. The Intercom
/// hands it the frame's capabilities before every build.
class INeedsCapabilities {
public:
    void SetCapabilities(const IntercomCapabilities& capabilities) { capabilities_ = &capabilities; }

protected:
    /// The capabilities; throws std::logic_error when the record was not prepared.
    const IntercomCapabilities& capabilities() const;

private:
    const IntercomCapabilities* capabilities_ = nullptr;
};

/// A window that no 16-bit index leaves: one pair over all indexes.
inline constexpr std::uint32_t kWholeRange = 0x10000;

/// Groups indexes visited in ascending order into pairs of a set message and
/// its read-back request with one start and count. An index opens a new pair
/// when none is open or when it lies at or beyond the open pair's window end
/// (start + window); otherwise it joins the open pair, and the count of both
/// messages becomes index - start + 1.
template <typename Set, typename ReadBack>
class RangePairs {
public:
    RangePairs(MessageList& sets, MessageList& readBacks, std::uint32_t window = kWholeRange)
        : sets_(sets), readBacks_(readBacks), window_(window) {}

    /// The set message that carries `index`; `open(set, readBack)` fills the
    /// other parameters of a pair it opens.
    template <typename Open>
    Set& at(std::uint16_t index, Open&& open) {
        if (set_ == nullptr || index >= windowEnd_) {
            openPair(index);
            open(*set_, *readBack_);
        } else {
            const auto count = static_cast<std::uint16_t>(index - start_ + 1);
            set_->SetRange(start_, count);
            readBack_->SetRange(start_, count);
        }
        return *set_;
    }
    Set& at(std::uint16_t index) {
        return at(index, [](Set&, ReadBack&) {});
    }
    /// The read-back request of the open pair; call only after `at`.
    ReadBack& openReadBack() { return *readBack_; }
    /// The next index opens a new pair.
    void close() { set_ = nullptr; }

private:
    void openPair(std::uint16_t index) {
        auto set = std::make_unique<Set>();
        auto readBack = std::make_unique<ReadBack>();
        set->SetRange(index, 1);
        readBack->SetRange(index, 1);
        set_ = set.get();
        readBack_ = readBack.get();
        sets_.push_back(std::move(set));
        readBacks_.push_back(std::move(readBack));
        start_ = index;
        windowEnd_ = std::uint32_t{index} + window_;
    }

    MessageList& sets_;
    MessageList& readBacks_;
    std::uint32_t window_;
    Set* set_ = nullptr;
    ReadBack* readBack_ = nullptr;
    std::uint16_t start_ = 0;
    std::uint32_t windowEnd_ = 0;
};

/// Walks `records` (index -> record, in ascending index order) and hands
/// every record that carries the value in question to `add(set, index,
/// value)` with the set message of its pair; `value(record)` gives the value
/// (a pointer or an optional, empty when the record does not carry it) and
/// `open(set, readBack)` fills a pair it opens.
template <typename Set, typename ReadBack, typename Records, typename Value, typename Open, typename Add>
void addRangePairs(MessageList& sets, MessageList& readBacks, const Records& records, std::uint32_t window, Value value,
                   Open open, Add add) {
    RangePairs<Set, ReadBack> pairs(sets, readBacks, window);
    for (const auto& [index, record] : records) {
        if (const auto carried = value(record)) {
            add(pairs.at(index, open), index, *carried);
        }
    }
}

} // namespace ArdoComm
