#pragma once
// What the handlers of the gateway's responses and updates share, one
// handler per family of answers (api_*_action_handler.h): the connection gate
// that drops the gated answers while no intercom is connected, the range
// checks of the numbers an answer names, the null assignment, and the steps
// that several families take: a resource record onto its entity (resource
// updates, change and merge answers), a list record onto its list (list
// answers and merges) and a port's options (port answers and merges). Each
// family handler has its own throttled log lines and, from its first lookup,
// its own index of the resources by address; a family's other state is its
// own class's. What the handlers remember lives in the entities.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"
#include "desktop/handlers/index_bounds.h"
#include "desktop/handlers/resource_address_index.h"
#include "desktop/handlers/response_gate.h"

#include <QSharedPointer>

#include <memory>
#include <string>

namespace QuenbyMessages::Data {
class AssignmentGroup;
class IFBSpecialMember;
class IntercomInfo;
class Key;
class KeyAssignment;
class KeyPanelInfo;
class PartyLine;
class Port;
class SpecialMember;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class IFBSpecialListModel;
class IntercomManagerItemViewModel;
class KeyAssignmentResource;
class MatrixResource;
class PageSearchEntries;
class PartyLineModel;
class Port;
class ResourceAddressLookup;
class ResourceListMember;
template <class X>
class EntityListModel;

class ApiResponseHandler : public BaseActionHandler {
public:
    explicit ApiResponseHandler(const HandlerDependencies& dependencies) : BaseActionHandler(dependencies) {}

    // Whether the connection gate lets a response of this kind through now;
    // a closed gate writes its row's info line.
    template <class TAction>
    bool admits() const {
        return admits(ResponseGate<TAction>::rule, ResponseGate<TAction>::closedText);
    }

    // The text a resource without an entity shows: its number, zero-filled
    // to its type's width, and the type's suffix.
    static std::string GetResourceLabel(int type, int number);
    static int GetResourceLabelWidth(int type);
    // The special functions whose listen gain follows the key's talk target.
    static bool IsTalkGainSpecialFunction(int role, int keyAssignmentIndex);

    // The resource that stands for no assignment (special function 1);
    // null, with a warning, before the catalogue has it.
    QSharedPointer<KeyAssignmentResource> GetNullAssignmentResource() const;
    // The record's index lies within the active intercom's count of its type.
    bool IsResourceIndexValid(const QuenbyMessages::Data::Resource& record) const;
    // How many resources of that type the connected intercom holds (0 for
    // a type it does not count).
    int IntercomSizeOf(int resourceType) const;
    // The numbers a resource of that type and matrix may take, from 0.
    std::int64_t ResourceIndexCount(int resourceType, int matrixIndex) const;
    // Whether a message of `kind` may name `index` of that resource type:
    // one outside the intercom's size is dropped and reported (IndexBounds).
    bool AdmitsIndex(const char* kind, std::int64_t index, int resourceType) const;
    // Whether a message of `kind` may name that resource: a matrix the link
    // can name, and a number inside the connected intercom's count of its
    // type (for another matrix, or a type the intercom does not count, what
    // the frame link carries). One outside is dropped and reported.
    bool AdmitsResource(const char* kind, int matrixIndex, int resourceType, std::int64_t resourceIndex) const;
    bool AdmitsResource(const char* kind, const QuenbyMessages::Data::Resource& record) const;
    // One resource record onto the entity of its address, found through
    // `lookup`; `markChanged` raises the pending-edit flag of every value it
    // carries. The resource update, change and merge answers apply their
    // records through it.
    void HandleResourceChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                              ResourceAddressLookup& lookup) const;

protected:
    bool admits(GateRule rule, const char* closedText) const;
    // An answer of that type came after all: what was said of a dropped one
    // goes (any type: -1).
    void ForgetDroppedAnswer(int messageType) const;
    void UpdateActiveIntercomDevice(const QuenbyMessages::Data::IntercomInfo& info) const;

    void HandleInputAlphaChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                                ResourceAddressLookup& lookup) const;
    void HandleAssignmentGroupChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                                     ResourceAddressLookup& lookup) const;
    void HandleKeyAssignmentChange(const QuenbyMessages::Data::Resource& record, bool markChanged,
                                   ResourceAddressLookup& lookup) const;
    QSharedPointer<IntercomManagerItemViewModel>
    CreateAssignmentGroupNameRow(const QuenbyMessages::Data::Resource& record) const;
    QSharedPointer<MatrixResource> FindMatrixResource(int matrixIndex) const;
    // One list record onto its list entity (created on first sight): members
    // join and leave by their flags. `markChanged` raises the pending flags
    // of what a party line record changes. `lists` finds the list by number
    // (indexed for an answer of many records) and hears of one made.
    QSharedPointer<PartyLineModel> HandlePartyLineMessage(const QuenbyMessages::Data::PartyLine& record,
                                                          bool markChanged, ResourceAddressLookup& lists) const;
    void HandleSpecialListMessage(const QuenbyMessages::Data::SpecialMember& record,
                                  ResourceAddressLookup& lists) const;
    void HandleIFBSpecialListMessage(const QuenbyMessages::Data::IFBSpecialMember& record,
                                     ResourceAddressLookup& lists) const;
    void HandleAssignmentGroupMessage(const QuenbyMessages::Data::AssignmentGroup& record,
                                      ResourceAddressLookup& lists) const;
    void UpdateListMember(EntityListModel<ResourceListMember>& members, int index, bool member, int type) const;
    // The listen source of a changed list, marked pending when it is found.
    void SetIFBSpecialListListenSource(const QSharedPointer<IFBSpecialListModel>& list, int sourceIndex) const;
    bool SetListenSource(IFBSpecialListModel& list, int sourceIndex) const;
    void ApplyPortOptionChanges(const QuenbyMessages::Data::Port& record, Port& port) const;
    void HandleKeyPanelChangeIndicators(const QuenbyMessages::Data::KeyPanelInfo& record, const Port& port,
                                        const PageSearchEntries& entries) const;
    void ProcessKeyUpdate(int portIndex, int pageIndex, const QuenbyMessages::Data::Key& key) const;
    void UpdateKeyState(int portIndex, int pageIndex, const QuenbyMessages::Data::Key& key) const;
    // One placeholder per unknown type and number, found again on later
    // updates instead of made anew.
    QSharedPointer<KeyAssignmentResource> CreateUnknownResource(int type, int number) const;
    // The placeholder for a key's assignment the catalogue does not hold, or
    // the empty assignment when it names a resource outside the intercom.
    QSharedPointer<KeyAssignmentResource>
    UnknownAssignmentResource(const QuenbyMessages::Data::KeyAssignment& assignment) const;

    // The resources by address, made at a family's first lookup: a family
    // that looks nothing up follows nothing of the context.
    ResourceAddressIndex& resourcesByAddress() const;
    // The loaded port of a number (from 1, as the port holds it), found
    // through an index made at the family's first lookup; null when none.
    QSharedPointer<Port> FindPort(int number) const;

    mutable IndexBounds indexBounds_;
    // Lines a flood of updates would repeat (see ThrottledLog).
    mutable ThrottledLog floodLog_{std::chrono::seconds(1)};

private:
    mutable std::unique_ptr<ResourceAddressIndex> resourcesByAddress_;
    mutable std::unique_ptr<AttachedEntityIndex<Port, int>> portsByNumber_;
};

// A family handler's bases from its row of the handler table: every answer
// of its row must have its process(), or the family does not build.
template <class List>
class HandlesResponses;

template <class... TActions>
class HandlesResponses<ActionList<TActions...>> : public ApiResponseHandler,
                                                  public virtual dravikclient::ActionHandler<TActions>... {
public:
    using Actions = ActionList<TActions...>;
    explicit HandlesResponses(const HandlerDependencies& dependencies) : ApiResponseHandler(dependencies) {}
};

} // namespace tavro_desktopclient
