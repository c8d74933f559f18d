#pragma once
// What one connection's requests hold from the moment the server hands them
// on until they are done (worked, or dropped with the connection), however
// long they wait for the worker: each is counted, as an estimate of what it
// sits in memory as, for as long as a share of it lives. Past its mark the
// server stops reading the connection, so its peer's sends wait in TCP
// instead of in the gateway, and reads on once the worker has worked the
// connection's requests down to half the mark: back-pressure, nothing
// dropped. What it holds counts in the connection's load as well (and so
// against the budget all connections share).
//
// Threads: the server thread holds requests, pauses and detaches; a share
// goes back on whichever thread drops a request last (the worker, mostly).
// held_, paused_ and resume_ are guarded by mutex_; the resume hook runs
// under it, and only posts.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "common/thread_annotations.h"
#include "gateway/transport/connection_load.h"

namespace ArdoVizedo {

class RequestBacklog : public std::enable_shared_from_this<RequestBacklog> {
public:
    // What a request held for the worker is estimated to take beside its
    // parsed text: its message object and shared counts, its task and the
    // lane's slot for it.
    static constexpr std::size_t kRequestBytes = 512;

    // `pauseAt`: the bytes past which reading pauses (0: never); `resume`
    // is called once a paused backlog has fallen to half of it, on the
    // thread that dropped the share, and must only post. `load`: the
    // connection's, told what it holds (none: nothing told).
    RequestBacklog(std::size_t pauseAt, std::function<void()> resume, std::shared_ptr<ConnectionLoad> load = nullptr)
        : pauseAt_(pauseAt), load_(std::move(load)), resume_(std::move(resume)) {}

    // What a request read from `text` is estimated to hold once parsed: its
    // text (the strings in it are never longer), the records parsed from it
    // (as the parser's tree would take them, which no record read from it
    // passes) and kRequestBytes. Counting stops past `stopAbove`.
    static std::size_t EstimateRequestBytes(std::string_view text, std::size_t stopAbove);

    // The item, counted as `bytes` for as long as a share of it lives.
    template <class Item>
    std::shared_ptr<Item> Hold(std::shared_ptr<Item> item, std::size_t bytes) {
        struct Counted {
            Share share; // destroyed last: the item has gone by then
            std::shared_ptr<Item> item;
        };
        auto counted = std::make_shared<Counted>(Counted{Share(shared_from_this(), bytes), std::move(item)});
        Item* const raw = counted->item.get();
        return std::shared_ptr<Item>(std::move(counted), raw);
    }

    // Server thread: whether reading the connection must pause now, having
    // passed the mark. True once until the resume hook has been called.
    bool PauseNow();
    // The connection has gone: the hook is called no more.
    void Detach();
    std::size_t Held() const;

private:
    class Share {
    public:
        Share(std::shared_ptr<RequestBacklog> backlog, std::size_t bytes);
        ~Share();
        Share(Share&& other) noexcept;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        Share& operator=(Share&&) = delete;

    private:
        std::shared_ptr<RequestBacklog> backlog_;
        std::size_t bytes_;
    };

    void Add(std::size_t bytes);
    void Release(std::size_t bytes) noexcept;

    const std::size_t pauseAt_;
    const std::shared_ptr<ConnectionLoad> load_;
    mutable ArdoThreads::Mutex mutex_;
    std::size_t held_ ARDO_GUARDED_BY(mutex_) = 0;
    bool paused_ ARDO_GUARDED_BY(mutex_) = false;
    std::function<void()> resume_ ARDO_GUARDED_BY(mutex_);
};

} // namespace ArdoVizedo
