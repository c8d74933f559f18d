#pragma once

// One field list per record. A record names each of its fields once, in
// declaration order, with the part the field plays in `hasValues` and in
// `merge`; has-values, merge, equality and the text form derive from that
// list, so a field added to the list cannot be forgotten by any of them:
//
//     static constexpr auto fields() {
//         return std::tuple{field("input", &IFBModel::input), ...,
//                           field("voxEnabled", &PortModel::voxEnabled, Counts::No, Merge::Skip)};
//     }
//     bool hasValues() const { return recordHasValues(*this); }
//     void merge(const IFBModel& other) { mergeRecord(*this, other); }
//
// What each rule means for a field's type:
// - an optional value: set (has values); copied when set (merge);
// - a plain value: never counts; replaced by the other's (merge);
// - a nested record: its own hasValues and merge;
// - a map or array: not empty (Counts::Yes) or some entry has values
//   (Counts::AnyEntry); map entries of records merge into the entry of the
//   same key, which must exist (Merge::Set), plain entries replace the
//   existing entry (Merge::Replace, key must exist) or are inserted
//   (Merge::Insert); arrays merge element by element.
// A key of the other record that is absent here raises std::out_of_range
// ("invalid map<K, T> key") and stops the merge at that entry.

#include "protocol/model/map_lookup.h"
#include "protocol/model/optional_value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Tessel::Model {

/// Whether a field makes `hasValues` true.
enum class Counts : std::uint8_t { No, Yes, AnyEntry };
/// How `merge` treats a field.
enum class Merge : std::uint8_t { Set, Replace, Insert, Skip };

template <typename Record, typename Member>
struct Field {
    const char* name;
    Member Record::*member;
    Counts counts;
    Merge merge;
    /// A merge of its own for fields no rule covers (null: the rule above).
    void (*mergeWith)(Member&, const Member&) = nullptr;
};

template <typename Record, typename Member>
constexpr Field<Record, Member> field(const char* name, Member Record::*member, Counts counts = Counts::Yes,
                                      Merge merge = Merge::Set, void (*mergeWith)(Member&, const Member&) = nullptr) {
    return {name, member, counts, merge, mergeWith};
}

namespace fields_detail {

template <typename T>
concept Record = requires {
    T::fields();
};
template <typename T>
concept Optional = requires(T& t, const T& other) {
    other.isSet();
    other.value();
    t.copyIfSet(other);
};
template <typename T>
concept Keyed = requires(const T& t) {
    typename T::key_type;
    typename T::mapped_type;
    t.find(std::declval<typename T::key_type>());
};
/// A keyed map whose entries exist only as values (PackedIndexMap).
template <typename T>
concept Packed = Keyed<T> && requires {
    typename T::Code;
};
template <typename T>
concept Sequence = requires(const T& t) {
    t.size();
    t.begin();
}
&&!Keyed<T> && !std::is_same_v<T, std::string>;

template <typename R, typename F>
constexpr void eachField(F&& f) {
    std::apply([&](const auto&... fs) { (f(fs), ...); }, R::fields());
}

template <typename T>
bool hasValue(const T& value, Counts counts);

template <typename T>
bool anyEntryHasValues(const T& entries) {
    for (const auto& entry : entries) {
        if constexpr (Keyed<T>) {
            if (hasValue(entry.second, Counts::Yes)) return true;
        } else if (hasValue(entry, Counts::Yes)) {
            return true;
        }
    }
    return false;
}

template <typename T>
bool hasValue(const T& value, Counts counts) {
    if constexpr (Optional<T>) {
        return value.isSet();
    } else if constexpr (Record<T> || requires { value.hasValues(); }) {
        return value.hasValues();
    } else if constexpr (Keyed<T> || Sequence<T>) {
        return counts == Counts::AnyEntry ? anyEntryHasValues(value) : !value.empty();
    } else {
        return false; // a plain value never counts
    }
}

template <typename T>
void mergeValue(T& own, const T& other, Merge rule) {
    if constexpr (Optional<T>) {
        own.copyIfSet(other);
    } else if constexpr (Packed<T>) {
        // Entries are values, not references: merge through the map.
        if (rule == Merge::Insert) {
            for (const auto& [key, entry] : other) own.insert_or_assign(key, entry);
            return;
        }
        using Entry = typename T::mapped_type;
        own.mergeEntries(other, [=](Entry mine, const Entry& theirs) {
            if constexpr (requires(Entry & target, const Entry& source) { target.merge(source); }) {
                if (rule == Merge::Set) {
                    mine.merge(theirs);
                    return mine;
                }
            }
            return theirs;
        });
    } else if constexpr (Keyed<T>) {
        // Element types, not the bindings, go into the check: clang refuses bindings in a requires clause.
        using Entry = typename T::mapped_type;
        for (const auto& [key, entry] : other) {
            if constexpr (requires(Entry & target, const Entry& source) { target.merge(source); }) {
                if (rule == Merge::Set) {
                    mapAt(own, key).merge(entry);
                    continue;
                }
            }
            if (rule == Merge::Insert)
                own.insert_or_assign(key, entry);
            else
                mapAt(own, key) = entry;
        }
    } else if constexpr (requires { own.merge(other); }) {
        own.merge(other);
    } else if constexpr (Sequence<T>) {
        for (std::size_t i = 0; i < own.size() && i < other.size(); ++i) mergeValue(own[i], other[i], rule);
    } else {
        own = other; // a plain value is replaced
    }
}

/// Whether the text form shows a value: optional values when set, records
/// with values, collections with something to show, plain numbers and texts.
template <typename T>
bool shown(const T& value) {
    if constexpr (Optional<T>) {
        return value.isSet();
    } else if constexpr (requires { value.hasValues(); }) {
        return value.hasValues();
    } else if constexpr (Keyed<T>) {
        return !value.empty();
    } else if constexpr (Sequence<T>) {
        for (const auto& entry : value) {
            if (shown(static_cast<const typename T::value_type&>(entry))) return true;
        }
        return false;
    } else {
        return std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;
    }
}

template <typename T>
void writeRecord(std::ostream& os, const T& record);

template <typename T>
void writeValue(std::ostream& os, const T& value) {
    if constexpr (Optional<T>) {
        writeValue(os, value.value());
    } else if constexpr (Record<T>) {
        writeRecord(os, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        os << (value ? "true" : "false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        os << +value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        os << '"' << value << '"';
    } else if constexpr (Keyed<T>) {
        os << '{';
        const char* separator = "";
        for (const auto& [key, entry] : value) {
            os << separator << +key << ": ";
            writeValue(os, entry);
            separator = ", ";
        }
        os << '}';
    } else if constexpr (Sequence<T>) {
        os << '[';
        const char* separator = "";
        for (const auto& entry : value) {
            os << separator;
            writeValue(os, static_cast<const typename T::value_type&>(entry));
            separator = ", ";
        }
        os << ']';
    } else {
        os << "...";
    }
}

/// "{name=value, ...}" of the fields that hold values.
template <typename T>
void writeRecord(std::ostream& os, const T& record) {
    os << '{';
    const char* separator = "";
    eachField<T>([&](const auto& f) {
        const auto& value = record.*f.member;
        if (!shown(value)) return;
        os << separator << f.name << '=';
        writeValue(os, value);
        separator = ", ";
    });
    os << '}';
}

} // namespace fields_detail

/// True when a field that counts holds a value.
template <typename R>
bool recordHasValues(const R& record) {
    bool any = false;
    fields_detail::eachField<R>([&](const auto& f) {
        if (!any && f.counts != Counts::No) any = fields_detail::hasValue(record.*f.member, f.counts);
    });
    return any;
}

/// Merges the other record's fields in list order, each by its rule.
template <typename R>
void mergeRecord(R& record, const R& other) {
    fields_detail::eachField<R>([&](const auto& f) {
        if (f.mergeWith)
            f.mergeWith(record.*f.member, other.*f.member);
        else if (f.merge != Merge::Skip)
            fields_detail::mergeValue(record.*f.member, other.*f.member, f.merge);
    });
}

/// Every listed field equal (values and set flags).
template <typename R>
bool recordEquals(const R& a, const R& b) {
    bool equal = true;
    fields_detail::eachField<R>([&](const auto& f) { equal = equal && a.*f.member == b.*f.member; });
    return equal;
}

/// The fields that hold values, as "{name=value, ...}".
template <typename R>
std::string recordText(const R& record) {
    std::ostringstream os;
    fields_detail::writeRecord(os, record);
    return os.str();
}

} // namespace Tessel::Model
