/*
 * Keeps an entry for each intercom with its session counts, its size once told, and the callbacks
 * of admissions that wait. An admission calls Ask, then either parks a callback with Wait or takes
 * its place with Join, passing on the Learning it was given. A session counted as connecting must
 * be uncounted once, by Learned, Settled or Leave, or those waiting go on too early or too late.
 * The last three hand the callbacks to the caller and run none themselves, so no callback changes
 * the map while a method is using it.
 */
#include "gateway/service/intercom_sizes.h"

#include <utility>

namespace ArdoVizedo {

IntercomSizes::Admission IntercomSizes::Ask(const std::string& intercom, std::size_t estimate) const {
    const auto found = intercoms_.find(intercom);
    if (found == intercoms_.end()) return {false, estimate, Learning::Connecting};
    const Intercom& known = found->second;
    if (known.knownBytes) return {false, *known.knownBytes, Learning::Known};
    // Once a session has settled without the size nobody is told to wait, even while others are
    // still connecting.
    if (known.connecting > 0 && !known.settledWithoutSize) return {true, 0, Learning::Connecting};
    // Its first session answered without the size: each goes on the estimate
    // and may find the size itself.
    return {false, estimate, known.settledWithoutSize ? Learning::Unsettled : Learning::Connecting};
}

void IntercomSizes::Wait(const std::string& intercom, Resume resume) {
    intercoms_[intercom].waiting.push_back(std::move(resume));
}

void IntercomSizes::Join(const std::string& intercom, Learning learning) {
    Intercom& entry = intercoms_[intercom];
    ++entry.sessions;
    if (learning == Learning::Connecting) ++entry.connecting;
}

IntercomSizes::Resumes IntercomSizes::Learned(const std::string& intercom, Learning was, std::size_t bytes) {
    const auto found = intercoms_.find(intercom);
    if (found == intercoms_.end()) return {};
    found->second.knownBytes = bytes;
    if (was == Learning::Connecting && found->second.connecting > 0) --found->second.connecting;
    // The exchange empties the list, so a callback is handed out once; one that has to wait again
    // joins a fresh list.
    return std::exchange(found->second.waiting, {});
}

IntercomSizes::Resumes IntercomSizes::Settled(const std::string& intercom) {
    const auto found = intercoms_.find(intercom);
    if (found == intercoms_.end()) return {};
    if (found->second.connecting > 0) --found->second.connecting;
    found->second.settledWithoutSize = true;
    return std::exchange(found->second.waiting, {});
}

IntercomSizes::Resumes IntercomSizes::Leave(const std::string& intercom, Learning learning) {
    const auto found = intercoms_.find(intercom);
    if (found == intercoms_.end()) return {};
    Intercom& entry = found->second;
    if (entry.sessions > 0) --entry.sessions;
    if (learning == Learning::Connecting && entry.connecting > 0) --entry.connecting;
    return Release(found);
}

IntercomSizes::Resumes IntercomSizes::Release(std::map<std::string, Intercom>::iterator entry) {
    Resumes resumes;
    // One of those waiting finds the size next.
    if (entry->second.connecting == 0) resumes = std::exchange(entry->second.waiting, {});
    // Erasing drops the known size too. Example: the only session leaves while connecting with two
    // waiting: both callbacks are returned and the entry goes. The first to ask again finds no
    // entry and takes the estimate; once it has joined, the second is told to wait.
    if (entry->second.sessions == 0 && entry->second.waiting.empty()) intercoms_.erase(entry);
    return resumes;
}

std::optional<std::size_t> IntercomSizes::KnownBytes(const std::string& intercom) const {
    const auto found = intercoms_.find(intercom);
    return found == intercoms_.end() ? std::nullopt : found->second.knownBytes;
}

std::size_t IntercomSizes::WaitingFor(const std::string& intercom) const {
    const auto found = intercoms_.find(intercom);
    return found == intercoms_.end() ? 0 : found->second.waiting.size();
}

} // namespace ArdoVizedo
