#pragma once
// The members of one JSON object, walked once, for the readers' lookups.
// Plain values that live on the stack of the one thread that reads the
// object; nothing here is shared between threads.

#include <json/json.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace QuenbyMessages {

// A field list asks for each of its keys, and a linear look through a few
// walked members costs less than a search of the JSON library's map for
// every key. Larger objects are searched in the map.
class ObjectMembers {
public:
    // `object` must be an object.
    explicit ObjectMembers(const Json::Value& object) : object_(object) {
        // Counted by size rather than compared with end(): each comparison is a call into the library.
        const Json::ArrayIndex count = object.size();
        if (count > kMostListed) return;
        listed_ = true;
        if (count == 0) return;
        auto it = object.begin();
        for (;;) {
            const char* nameEnd = nullptr;
            const char* name = it.memberName(&nameEnd);
            members_[count_++] = {name, static_cast<std::size_t>(nameEnd - name), &*it};
            if (count_ == count) break;
            ++it;
        }
    }

    ObjectMembers(const ObjectMembers&) = delete;
    ObjectMembers& operator=(const ObjectMembers&) = delete;

    const Json::Value& Object() const { return object_; }

    // Matches as the JSON library's find does: the key's bytes, whatever they hold.
    const Json::Value* Find(std::string_view key) const {
        if (!listed_) return object_.find(key.data(), key.data() + key.size());
        for (std::size_t i = 0; i < count_; ++i) {
            const Member& m = members_[i];
            // Keys of one list often share a length and a start ("alpha4", "alpha6"): the last byte parts them before memcmp.
            if (m.size == key.size() && (key.empty() || (m.name[m.size - 1] == key.back() &&
                                                         std::memcmp(m.name, key.data(), key.size()) == 0))) {
                return m.value;
            }
        }
        return nullptr;
    }

private:
    // Above the longest field list, so a record with a few unknown keys is still listed.
    static constexpr std::size_t kMostListed = 32;
    // Trivial, so the table is not cleared before it is filled.
    struct Member {
        const char* name;
        std::size_t size;
        const Json::Value* value;
    };

    const Json::Value& object_;
    bool listed_ = false;
    std::size_t count_ = 0;
    Member members_[kMostListed];
};

// While one lives, FindMember and ReadRecordFields on its object, on this
// thread, read its one walk of the members: the constructors of a message
// look up "messageType", a request id and their fields in the same
// top-level object. The factory holds one while it builds a message.
// Scopes nest; each gives back the one before it when it ends.
class WalkedObject {
public:
    // `object` must be an object.
    explicit WalkedObject(const Json::Value& object);
    ~WalkedObject();
    WalkedObject(const WalkedObject&) = delete;
    WalkedObject& operator=(const WalkedObject&) = delete;

    const ObjectMembers& Members() const { return members_; }

    // The walk of `object` held by the innermost scope on this thread, if it is that object's.
    static const ObjectMembers* Of(const Json::Value& object);

private:
    ObjectMembers members_;
    const WalkedObject* previous_;
};

} // namespace QuenbyMessages
