/*
 * Reduces an incoming answer to a key and a digest, and decides from the two whether it is to be
 * applied. keptAnswerKey reads the key out of the typed message, Await raises a count under such a
 * key, and Take spends one count or else compares digests. Both work on one table under one lock.
 * The key given to Await must equal, field for field, the one its answer yields, and Await must
 * come before that answer's Take, or the count stays behind and lets a later repeat through.
 */
#include "desktop/api/awaited_answers.h"

#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/message_types.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/session_messages.h"
#include "api/tavro_message.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
using QM::MessageType;
using QM::ToInt;

// The list entry a list answer is about: its first (a request names one).
template <class Records>
int firstIndexOf(const Records& records) {
    // -1 keeps an empty list's answer apart from one about entry 0.
    return records.empty() ? -1 : records.front().GetIndex();
}

template <class Answer, class KeyOf>
std::optional<AnswerKey> keyAs(const QM::TavroMessage& answer, const KeyOf& keyOf) {
    // The type number alone does not prove the class: a message of another class gets no key
    // instead of a bad cast.
    const auto* typed = dynamic_cast<const Answer*>(&answer);
    if (!typed) return std::nullopt;
    AnswerKey key = keyOf(*typed);
    // The rows leave messageType at -1; setting it here keeps equal ids of different kinds apart.
    key.messageType = answer.GetMessageType();
    return key;
}

// A list's answer (its entries by `records`) is about its first entry.
template <class Answer, class Records>
std::optional<AnswerKey> listKeyAs(const QM::TavroMessage& answer, const Records& (Answer::*records)() const) {
    // A response with id 7 whose first entry has index 3 gets the key {its type, 7, 3, 0}.
    return keyAs<Answer>(answer, [records](const Answer& a) {
        return AnswerKey{-1, a.GetResponseId(), firstIndexOf((a.*records)()), 0};
    });
}

} // namespace

// One row per kept kind: how its answer names its key (as the sender of its
// request does in quenby_api_senders.cpp).
std::optional<AnswerKey> keptAnswerKey(const QM::TavroMessage& answer) {
    switch (answer.GetMessageType()) {
    case ToInt(MessageType::SetIntercomResponse):
        // With no id or subject, every answer of this type shares one key.
        return keyAs<QM::SetIntercomResponse>(answer, [](const auto&) { return AnswerKey{}; });
    case ToInt(MessageType::MatrixListResponse):
        return keyAs<QM::MatrixListResponse>(answer, [](const auto&) { return AnswerKey{}; });
    case ToInt(MessageType::PortResponse):
        return keyAs<QM::PortResponse>(answer, [](const QM::PortResponse& a) {
            return AnswerKey{-1, a.GetResponseId(), a.GetPort().GetPortIndex(), 0};
        });
    case ToInt(MessageType::SetupPageResponse):
        return keyAs<QM::SetupPageResponse>(answer, [](const QM::SetupPageResponse& a) {
            return AnswerKey{-1, a.GetResponseId(), a.GetPortIndex(), a.GetSetupPageIndex()};
        });
    case ToInt(MessageType::KeyPanelResponse):
        return keyAs<QM::KeyPanelResponse>(answer, [](const QM::KeyPanelResponse& a) {
            return AnswerKey{-1, a.GetResponseId(), a.GetKeyPanel().GetPortIndex(), a.GetKeyPanel().GetKeyPanelIndex()};
        });
    case ToInt(MessageType::PartyLineResponse): return listKeyAs(answer, &QM::PartyLineResponse::GetPartyLines);
    case ToInt(MessageType::IFBResponse): return listKeyAs(answer, &QM::IFBResponse::GetIfbs);
    case ToInt(MessageType::IFBSLResponse): return listKeyAs(answer, &QM::IFBSpecialListResponse::GetSpecialMembers);
    case ToInt(MessageType::SLResponse): return listKeyAs(answer, &QM::SpecialListResponse::GetSlml);
    case ToInt(MessageType::AssignmentGroupResponse):
        return keyAs<QM::AssignmentGroupResponse>(answer, [](const QM::AssignmentGroupResponse& a) {
            return AnswerKey{-1, a.GetRequestId(), firstIndexOf(a.GetAssignmentGroups()), 0};
        });
    default: return std::nullopt;
    }
}

void AwaitedAnswers::Await(const AnswerKey& key) {
    const ArdoThreads::MutexLock guard(lock_);
    // A count, not a flag: two requests under one key let two answers through, even identical
    // ones.
    ++EntryOf(key).awaited;
}

bool AwaitedAnswers::Take(const AnswerKey& key, std::uint64_t digest) {
    const ArdoThreads::MutexLock guard(lock_);
    Entry& answers = EntryOf(key);
    // After one Await, digests 5, 5, 9, 5 give true, false, true, true: the first spends the
    // count, and later ones are compared with the last taken only.
    if (answers.awaited > 0) {
        --answers.awaited;
    } else if (answers.lastTaken == digest) {
        return false; // the answer taken last, again
    }
    answers.lastTaken = digest;
    return true;
}

AwaitedAnswers::Entry& AwaitedAnswers::EntryOf(const AnswerKey& key) {
    // Keys a gateway chooses (answers no request asked for) are kept too:
    // at the bound those no request awaits are forgotten.
    if (entries_.size() >= kKeptAtMost && !entries_.contains(key)) {
        // Awaited entries stay even if that leaves the table above the bound. A forgotten key
        // loses its digest, so its next answer is taken as new.
        for (auto entry = entries_.begin(); entry != entries_.end();)
            entry = entry->second.awaited > 0 ? std::next(entry) : entries_.erase(entry);
    }
    // A new entry has no digest, so the first answer under a key is taken even when unrequested.
    return entries_[key];
}

std::uint64_t answerDigest(QM::TavroMessage& answer) {
    const std::string text = answer.ToJsonText();
    return std::hash<std::string_view>{}(text);
}

} // namespace tavro_desktopclient
