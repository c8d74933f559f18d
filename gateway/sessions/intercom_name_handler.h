#pragma once
// The intercom's own name: reading it, changing it as a pending change (an
// undoable action), and its part in apply (change type 10) and clear (11).
//
// Threads: the worker, like every unit.

#include <memory>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ChangeRequest;
class IntercomNameChangeRequest;
class IntercomNameChangeResponse;
class IntercomNameResponse;
} // namespace QuenbyMessages

namespace ArdoVizedo {

class IntercomNameHandler : public SessionUnit {
public:
    // Results of a name change.
    static constexpr int kAccepted = 0;
    static constexpr int kNotAscii = 4;
    static constexpr int kNoConfiguration = 5;

    using SessionUnit::SessionUnit;

    std::unique_ptr<QuenbyMessages::IntercomNameResponse> ProcessIntercomNameRequest();
    std::unique_ptr<QuenbyMessages::IntercomNameChangeResponse>
    ProcessIntercomNameChange(const QuenbyMessages::IntercomNameChangeRequest& request);

    void CommitChanges(const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(const QuenbyMessages::ChangeRequest& request);
};

} // namespace ArdoVizedo
