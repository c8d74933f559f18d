#pragma once
// The members of one JSON object, walked once, for the readers' lookups.
// Plain values that live on the stack of the one thread that reads the
// object; nothing here is shared between threads.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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
            if (m.size == key.size() && SameBytes(m.name, key.data(), key.size())) return m.value;
        }
        return nullptr;
    }

private:
    // Keys are short: words compared in place cost less than a call to memcmp. The last word
    // ends at the last byte and may overlap the one before, so no load leaves either key.
    static bool SameBytes(const char* a, const char* b, std::size_t size) {
        if (size >= 8) {
            for (std::size_t at = 0; at + 8 < size; at += 8) {
                if (Word<std::uint64_t>(a + at) != Word<std::uint64_t>(b + at)) return false;
            }
            return Word<std::uint64_t>(a + size - 8) == Word<std::uint64_t>(b + size - 8);
        }
        if (size >= 4) {
            return Word<std::uint32_t>(a) == Word<std::uint32_t>(b) &&
                   Word<std::uint32_t>(a + size - 4) == Word<std::uint32_t>(b + size - 4);
        }
        for (std::size_t at = 0; at < size; ++at) {
            if (a[at] != b[at]) return false;
        }
        return true;
    }
    template <class T>
    static T Word(const char* at) {
        T word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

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
    // The accepted "messageType" of the object, once the factory has read it.
    void SetMessageType(int messageType) { messageType_ = messageType; }

    // The walk of `object` held by the innermost scope on this thread, if it is that object's.
    static const ObjectMembers* Of(const Json::Value& object);
    // The accepted "messageType" set on that scope, if any: the message's
    // base constructor takes it instead of reading the member again.
    static std::optional<int> MessageTypeOf(const Json::Value& object);

private:
    ObjectMembers members_;
    std::optional<int> messageType_;
    const WalkedObject* previous_;
};

} // namespace QuenbyMessages
