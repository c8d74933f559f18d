/*
 * Declares two overload sets, one for requests and one for answers, that give the log keys of a
 * message. The message classes are only named here, so including this header doesn't pull in the
 * api headers. The choice among overloads is made at compile time, so code that logs a message
 * must call with its concrete class to get that class's keys.
 */
#pragma once
// The keys that a request's "Processing" line and its answer's "Sending"
// line carry, chosen by the message's class; any other class gives none.
// Plain functions without state.

#include <vector>

#include "gateway/service/request_timer.h"

namespace QuenbyMessages {
// A forward declaration is enough for a reference parameter. Falling back to this base needs more:
// the compiler must see the full definition of the caller's class to know that it derives from it.
class TavroMessage;
class AssignmentGroupChangeRequest;
class AssignmentGroupChangeResponse;
class AssignmentGroupRequest;
class ChangeRequest;
class DuplicateAlphaCheckResponse;
class IFBChangeRequest;
class IFBChangeResponse;
class IFBRequest;
class IFBSpecialListChangeRequest;
class IFBSpecialListChangeResponse;
class IFBSpecialListRequest;
class KeyActivityChangeRequest;
class KeyChangeRequest;
class KeyChangeResponse;
class KeyPanelRequest;
class MergeConfigurationFileResponse;
class OpenFileRequest;
class OpenFileResponse;
class PartyLineChangeRequest;
class PartyLineChangeResponse;
class PartyLineRequest;
class PortChangeRequest;
class PortChangeResponse;
class PortRequest;
class ResourceChangeResponse;
class SaveFileResponse;
class SetIntercomRequest;
class SetNetworkAdapter;
class SetupPageRequest;
class SpecialListChangeRequest;
class SpecialListChangeResponse;
class SpecialListRequest;
class UnsubscribeRequest;
} // namespace QuenbyMessages

namespace ArdoVizedo {

using Entries = std::vector<LogEntry>;

// The "Processing" line of a request.
Entries ProcessingEntries(const QuenbyMessages::TavroMessage&);
// An exact match is preferred to the conversion to the base, so adding an overload here is enough
// to give a class its own keys.
Entries ProcessingEntries(const QuenbyMessages::PortRequest&);
Entries ProcessingEntries(const QuenbyMessages::SetupPageRequest&);
Entries ProcessingEntries(const QuenbyMessages::KeyPanelRequest&);
Entries ProcessingEntries(const QuenbyMessages::KeyChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::KeyActivityChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::PortChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::SetNetworkAdapter&);
Entries ProcessingEntries(const QuenbyMessages::SetIntercomRequest&);
Entries ProcessingEntries(const QuenbyMessages::ChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::OpenFileRequest&);
// Whether an index goes with the view depends on the request's type.
Entries ProcessingEntries(const QuenbyMessages::UnsubscribeRequest&);
// The list requests from here to SpecialListRequest may give no entries at all, so a caller can't
// count on an "Index" key.
Entries ProcessingEntries(const QuenbyMessages::PartyLineRequest&);
Entries ProcessingEntries(const QuenbyMessages::IFBRequest&);
Entries ProcessingEntries(const QuenbyMessages::IFBSpecialListRequest&);
Entries ProcessingEntries(const QuenbyMessages::SpecialListRequest&);
Entries ProcessingEntries(const QuenbyMessages::AssignmentGroupRequest&);
// In the change requests that follow, the index is that of the record the request carries.
Entries ProcessingEntries(const QuenbyMessages::PartyLineChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::IFBChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::SpecialListChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::IFBSpecialListChangeRequest&);
Entries ProcessingEntries(const QuenbyMessages::AssignmentGroupChangeRequest&);

// The "Sending" line of an answer.
Entries SendingEntries(const QuenbyMessages::TavroMessage&);
// The change answers give "Result" before the counts; entries keep this order in the vector.
Entries SendingEntries(const QuenbyMessages::KeyChangeResponse&);
Entries SendingEntries(const QuenbyMessages::PortChangeResponse&);
Entries SendingEntries(const QuenbyMessages::PartyLineChangeResponse&);
Entries SendingEntries(const QuenbyMessages::IFBChangeResponse&);
Entries SendingEntries(const QuenbyMessages::SpecialListChangeResponse&);
Entries SendingEntries(const QuenbyMessages::IFBSpecialListChangeResponse&);
Entries SendingEntries(const QuenbyMessages::AssignmentGroupChangeResponse&);
Entries SendingEntries(const QuenbyMessages::ResourceChangeResponse&);
// The file answers carry a result and no count.
Entries SendingEntries(const QuenbyMessages::OpenFileResponse&);
Entries SendingEntries(const QuenbyMessages::SaveFileResponse&);
Entries SendingEntries(const QuenbyMessages::MergeConfigurationFileResponse&);
Entries SendingEntries(const QuenbyMessages::DuplicateAlphaCheckResponse&);

} // namespace ArdoVizedo
