#pragma once
// One setup page of a port: the keys of that page.
//
// A page over a base page holds only the keys a change has touched: the
// other keys read as the base page's. A large intercom has tens of
// thousands of keys in every session's pending layer, nearly all unchanged.
//
// Threads: a root page is written on the root's writer thread under the
// configuration lock; its key map is filled when the page is built and never
// changes afterwards. A pending one lives on the worker, which adds its keys
// under that lock.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/event_parameters.h"
#include "gateway/model/key.h"
#include "gateway/model/preview_change_item.h"
#include "protocol/model/function_records.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ArdoVizedo::Model {

class Port;

class Page : public IDerivedConfiguration<Page> {
public:
    using PageModel = Tessel::Model::PageModel;
    /// Key index and key, in index order: a sorted block rather than a tree
    /// node per key. The keys themselves stay where they are.
    using Keys = std::vector<std::pair<std::uint8_t, std::unique_ptr<Key>>>;
    static constexpr std::int64_t keyWaitSeconds = 30;

    /// Without a base one key per key index of the port's pages; over a base
    /// none yet.
    Page(Port& port, std::uint8_t index, Page* base);
    /// A snapshot's copy of every key it holds, belonging to the given port.
    Page(const Page& other, Port& port);

    std::uint8_t index() const { return index_; }
    Port& port() const { return *port_; }
    /// The page's own key; over a base made over the base page's key when
    /// missing. None for an index the page does not have.
    Key* key(std::uint8_t index);
    /// The key whose values are the effective ones: the own key, else the
    /// base page's.
    const Key* key(std::uint8_t index) const;
    /// The own key only: what this page holds pending.
    const Key* ownKey(std::uint8_t index) const;

    /// Received keys; key indexes the page does not have are ignored.
    void updateFromModel(const PageModel& model);
    /// Requested keys become pending. A key index the page lacks refuses the
    /// whole record before anything is taken. What was taken, or none.
    std::unique_ptr<PageModel> applyModel(const PageModel& model, bool compare);
    void clearPending(bool notify);
    /// Every key's pending changes; none (or, with keepEmpty, a record listing
    /// every key) when there are none.
    std::unique_ptr<PageModel> pendingChangeModel(bool keepEmpty) const;
    bool hasChanges() const;
    bool hasFlagChanges() const;
    /// Every key's values once all keys are ready; no keys when one is not by the deadline.
    PageModel toModel(Deadline deadline);
    /// Key::copyFrom per key of other; out_of_range before anything is taken
    /// when this page lacks one of them.
    bool copyFrom(const Page& other);
    /// A key's change goes up with this page's index.
    void raiseKeyChanged(KeyChangedEventParameters& parameters);
    void generatePreviewItems(PreviewChangeItems& items) const;
    void notifyWaiters();
    void resetDataReady();

private:
    /// Where the own key of the index is or would go.
    Keys::const_iterator findOwn(std::uint8_t index) const;

    /// Every key index the page has, in order, with the own key (none when
    /// unchanged) and the base page's (none without a base).
    template <class Visit>
    void visitKeys(Visit&& visit) const;

    Port* port_;
    std::uint8_t index_;
    Keys keys_;
};

} // namespace ArdoVizedo::Model
