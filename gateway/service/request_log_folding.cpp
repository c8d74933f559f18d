/*
 * Sits between the gateway's loggers and the log, and decides line by line what is written and
 * what is only counted. A request is admitted or not once, and its Scope carries that answer to
 * the channel through a thread-local pointer; session lines are judged one at a time through the
 * thread's LogOwner. Folded lines gather in reports_. The first of them asks flushAt_ for a Flush
 * one interval later, and Flush asks again as long as something is left to report.
 */
#include "gateway/service/request_log_folding.h"

#include <Poco/Message.h>

#include <algorithm>
#include <utility>

namespace ArdoVizedo {

namespace {

// Used both for the reports and for the flush requests, so that a flush comes when a report has
// fallen due.
constexpr auto kReportInterval = std::chrono::seconds(1);

thread_local RequestLogFolding::Scope* currentScope = nullptr;
// Set while this thread writes a folded report: it goes to the log, not back
// to the folding.
thread_local bool writingReports = false;

class WritingReports {
public:
    // The former value is put back at the end, so an inner guard doesn't switch off an outer one.
    WritingReports() : outer_(std::exchange(writingReports, true)) {}
    ~WritingReports() { writingReports = outer_; }
    WritingReports(const WritingReports&) = delete;
    WritingReports& operator=(const WritingReports&) = delete;

private:
    const bool outer_;
};

// Lines of one kind share their words before the first value they carry.
std::string KindOf(const std::string& line) {
    // "Port 12 changed" gives the kind "Port ". A line without any of these characters is cut at
    // 64.
    const std::size_t end = line.find_first_of("{[(=\"'0123456789");
    return line.substr(0, std::min<std::size_t>(end, 64));
}

TransportLogLevel LevelOf(int priority) {
    // Poco's lower numbers are the graver ones: fatal and critical count as errors here, and
    // notice as information below.
    if (priority <= Poco::Message::PRIO_ERROR) return TransportLogLevel::Error;
    if (priority == Poco::Message::PRIO_WARNING) return TransportLogLevel::Warning;
    if (priority <= Poco::Message::PRIO_INFORMATION) return TransportLogLevel::Information;
    return TransportLogLevel::Debug;
}

class FoldingChannel : public Poco::Channel {
public:
    explicit FoldingChannel(Poco::Channel::Ptr target) : target_(std::move(target)) {}

    void log(const Poco::Message& message) override {
        // Must come first: reports are written with mutex_ held, and folding a line of theirs
        // would lock it again on the same thread.
        if (writingReports) {
            target_->log(message);
            return;
        }
        try {
            // A scope takes precedence; the thread's owner is asked only when no request runs on
            // it.
            if (RequestLogFolding::Scope* scope = RequestLogFolding::Scope::Current()) {
                if (!scope->Admitted()) {
                    scope->Fold(message.getPriority(), message.getText());
                    return;
                }
                scope->Kept(message.getText());
            } else if (const auto& owner = ArdoThreads::LogOwner::Current();
                       owner && owner->Take(message.getPriority(), message.getText())) {
                return;
            }
        } catch (...) {
            // A line that cannot be counted is dropped with the others.
            return;
        }
        // Outside the try block, so a failure of the target reaches the logger that wrote the
        // line.
        target_->log(message);
    }
    void open() override { target_->open(); }
    void close() override { target_->close(); }

protected:
    ~FoldingChannel() override = default;

private:
    Poco::Channel::Ptr target_;
};

} // namespace

// The session lines of one peer, on the threads that took them.
class RequestLogFolding::PeerLineOwner : public ArdoThreads::LogOwner {
public:
    // Has its own copy of the address, so lines are still counted to it after Close has dropped
    // the connection.
    PeerLineOwner(RequestLogFolding& folding, std::string peer) : folding_(folding), peer_(std::move(peer)) {}
    bool Take(int priority, const std::string& line) override {
        return folding_.TakeSessionLine(peer_, priority, line);
    }

private:
    RequestLogFolding& folding_;
    const std::string peer_;
};

RequestLogFolding::RequestLogFolding(TransportLog log, std::function<void(Clock::time_point)> flushAt)
    : RequestLogFolding(std::move(log), std::move(flushAt), Rate{}) {}

RequestLogFolding::RequestLogFolding(TransportLog log, std::function<void(Clock::time_point)> flushAt, Rate rate)
    : rate_(rate), flushAt_(std::move(flushAt)), keptLines_(rate.lines),
      reports_(std::move(log), kReportInterval, rate.reports) {}

void RequestLogFolding::Open(const ConnectionHandle& connection, std::string peer) {
    const ArdoThreads::MutexLock lock(mutex_);
    clients_[connection] = std::move(peer);
}

void RequestLogFolding::Close(const ConnectionHandle& connection) {
    const ArdoThreads::MutexLock lock(mutex_);
    clients_.erase(connection);
}

bool RequestLogFolding::Admit(const ConnectionHandle& connection, int kind, Clock::time_point now) {
    const ArdoThreads::MutexLock lock(mutex_);
    // Full allowances go first, which may free a place for a new address before the limit is
    // tested.
    ForgetFull(now);
    const auto client = clients_.find(connection);
    if (client == clients_.end()) return true;
    return AdmitLocked({client->second, kind}, now);
}

bool RequestLogFolding::AdmitLocked(Key key, Clock::time_point now) {
    auto allowance = allowances_.find(key);
    // With all places taken, an address not among them uses the entry with the empty address for
    // the same type.
    if (allowance == allowances_.end() && allowances_.size() >= rate_.kept) {
        key.first.clear();
        allowance = allowances_.find(key);
    }
    // A new allowance (or one forgotten) is full: it starts from now.
    const Clock::time_point from = allowance != allowances_.end() ? std::max(allowance->second, now) : now;
    const Clock::time_point fullAgain = from + rate_.every;
    // With the default rate the limit is 100 * 100 ms = 10 s ahead. The 100th request in a row
    // lands exactly there and is admitted; the next, at 10.1 s, is refused until 100 ms have
    // passed.
    if (fullAgain - now > rate_.every * static_cast<Clock::rep>(rate_.burst)) return false;
    // Tested before anything is changed, so a refusal here costs the address no step. The bytes
    // are spent later, when a line's length is known.
    if (!keptLines_.HasRoom(now)) return false;
    if (allowance != allowances_.end()) {
        // The set is ordered by time, so the old pair must be removed while its time is still
        // known. Both containers must hold the same allowances.
        fullAgain_.erase({allowance->second, key});
        allowance->second = fullAgain;
    } else {
        allowances_.emplace(key, fullAgain);
    }
    fullAgain_.emplace(fullAgain, std::move(key));
    return true;
}

void RequestLogFolding::ForgetFull(Clock::time_point now) {
    // The earliest time stands first, so the loop can stop at the first allowance not yet full.
    while (!fullAgain_.empty() && fullAgain_.begin()->first <= now) {
        // Before the set's entry goes, because the key is read from it.
        allowances_.erase(fullAgain_.begin()->second);
        fullAgain_.erase(fullAgain_.begin());
    }
}

std::size_t RequestLogFolding::KeptAllowances() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return allowances_.size();
}

void RequestLogFolding::Fold(const ConnectionHandle& connection, int priority, const std::string& line) {
    const Clock::time_point now = Clock::now();
    bool schedule = false;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        const auto client = clients_.find(connection);
        // Lines written after Close are counted under an empty address.
        schedule = FoldLocked(client != clients_.end() ? client->second : std::string(), priority, line, now);
    }
    // Called with mutex_ released, so that the callback may itself call into the folding.
    if (schedule && flushAt_) flushAt_(now + kReportInterval);
}

void RequestLogFolding::Kept(const std::string& line) {
    const Clock::time_point now = Clock::now();
    const ArdoThreads::MutexLock lock(mutex_);
    keptLines_.Spend(LogAllowance::LineBytes(line), now);
}

bool RequestLogFolding::TakeSessionLine(const std::string& peer, int priority, const std::string& line) {
    const Clock::time_point now = Clock::now();
    bool schedule = false;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        ForgetFull(now);
        // Admitting the line and spending its bytes happen under one lock; false tells the channel
        // to write it.
        if (AdmitLocked({peer, kSessionReports}, now)) {
            keptLines_.Spend(LogAllowance::LineBytes(line), now);
            return false;
        }
        schedule = FoldLocked(peer, priority, line, now);
    }
    if (schedule && flushAt_) flushAt_(now + kReportInterval);
    return true;
}

bool RequestLogFolding::FoldLocked(const std::string& peer, int priority, const std::string& line,
                                   Clock::time_point now) {
    const WritingReports writing;
    reports_.Note(KindOf(line), LevelOf(priority), line, now, peer);
    // True only for the first line folded while no flush is due, so a flood of lines asks for one
    // flush.
    return !std::exchange(flushDue_, true);
}

void RequestLogFolding::Flush(Clock::time_point now) {
    bool again = false;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        const WritingReports writing;
        reports_.Flush(now);
        again = reports_.HasUnsaid();
        // Stays set while reports remain, as the request for the next flush is then made here and
        // not by a new line.
        flushDue_ = again;
    }
    if (again && flushAt_) flushAt_(now + kReportInterval);
}

void RequestLogFolding::FlushAll() {
    const ArdoThreads::MutexLock lock(mutex_);
    const WritingReports writing;
    reports_.FlushAll();
    flushDue_ = false;
}

RequestLogFolding::Scope::Scope(RequestLogFolding& folding, const ConnectionHandle& connection, bool admitted)
    : folding_(folding), connection_(connection), admitted_(admitted), outer_(currentScope) {
    currentScope = this;
}

// Scopes must end in the reverse order of their making, on the same thread, or a dead one would
// stay current.
RequestLogFolding::Scope::~Scope() { currentScope = outer_; }

RequestLogFolding::Scope* RequestLogFolding::Scope::Current() { return currentScope; }

void RequestLogFolding::Scope::Fold(int priority, const std::string& line) {
    folding_.Fold(connection_, priority, line);
}

void RequestLogFolding::Scope::Kept(const std::string& line) { folding_.Kept(line); }

RequestLogFolding::PeerLines::PeerLines(RequestLogFolding& folding, const ConnectionHandle& connection)
    : adopted_(folding.SessionLinesOf(connection)) {}

std::shared_ptr<ArdoThreads::LogOwner> RequestLogFolding::SessionLinesOf(const ConnectionHandle& connection) {
    const ArdoThreads::MutexLock lock(mutex_);
    const auto client = clients_.find(connection);
    // Without an owner the lines pass through to the log.
    if (client == clients_.end()) return nullptr;
    return std::make_shared<PeerLineOwner>(*this, client->second);
}

// The returned pointer takes over the new channel's first reference, so no release is needed here.
Poco::Channel::Ptr FoldingRequestLines(Poco::Channel::Ptr target) { return new FoldingChannel(std::move(target)); }

} // namespace ArdoVizedo
