#pragma once
// The entities one resource record addresses (matrix, type and message
// number): its resource, table row, name row, input name, assignment group,
// port and resource list model; and the list models by their own number. A
// walking lookup searches the context on every call, which suits one record;
// an indexed lookup builds each kind's index on its first use and keeps it,
// so an answer of n records costs O(n) instead of O(n²). Both take the first match in attach order, as a search
// does. An indexed lookup must hear of every entity created while it lives
// (`added`), and the entities it indexes must not be detached meanwhile.
//
// Threads: the main thread only; one lookup lives for one answer.

#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/resource_type.h"
#include "framework/model/entity_context.h"

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <map>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace tavro_desktopclient {

// Entities by resource key (matrix and type above, number below), keeping
// the first filed under each. Numbers run densely from 1 within a matrix and
// type, so each pair has an array indexed by number, and an answer that lists
// its resources in order reads the array in order where a hash would read
// scattered slots. The arrays together hold a few slots per entity at most
// (numbers come from the gateway); what does not fit goes to a hash. An
// array only grows, and a growth that did not fit never fits later, so a key
// is either covered by its array or looked up in the hash.
class ResourceKeyIndex {
public:
    using Key = quint64;

    explicit ResourceKeyIndex(qsizetype entities)
        : slotsLeft_(4 * std::size_t(std::max<qsizetype>(entities, 0)) + 4096) {}

    // What is first filed under the key stays.
    void file(Key key, void* entity) {
        const auto number = static_cast<quint32>(key);
        std::vector<void*>* const numbers = arrayOf(static_cast<quint32>(key >> 32));
        if (numbers && number >= numbers->size() && std::size_t{number} + 1 - numbers->size() <= slotsLeft_) {
            slotsLeft_ -= std::size_t{number} + 1 - numbers->size();
            numbers->resize(std::size_t{number} + 1, nullptr);
        }
        if (numbers && number < numbers->size()) {
            if (!(*numbers)[number]) (*numbers)[number] = entity;
        } else if (!sparse_.contains(key)) {
            sparse_.insert(key, entity);
        }
    }
    void* value(Key key) const {
        const auto number = static_cast<quint32>(key);
        for (const auto& [group, numbers] : arrays_)
            if (group == static_cast<quint32>(key >> 32) && number < numbers.size()) return numbers[number];
        return sparse_.value(key, nullptr);
    }

private:
    // A matrix and type each: a handful. Past this many, keys go to the hash,
    // so that a lookup never walks a long list of arrays.
    static constexpr std::size_t kMaxArrays = 64;

    std::vector<void*>* arrayOf(quint32 group) {
        for (auto& [known, numbers] : arrays_)
            if (known == group) return &numbers;
        if (arrays_.size() == kMaxArrays) return nullptr;
        return &arrays_.emplace_back(group, std::vector<void*>()).second;
    }

    std::size_t slotsLeft_;
    std::vector<std::pair<quint32, std::vector<void*>>> arrays_;
    QHash<Key, void*> sparse_;
};

class ResourceAddressLookup {
public:
    using Key = ResourceKeyIndex::Key;

    // Messages number from 0, entities from 1; no key for a negative number.
    static std::optional<Key> keyOf(int matrixIndex, int resourceType, int entityNumber) {
        return (Key{static_cast<quint16>(matrixIndex)} << 48) | (Key{static_cast<quint16>(resourceType)} << 32) |
               Key{static_cast<quint32>(entityNumber)};
    }
    static std::optional<Key> messageKey(int matrixIndex, int resourceType, int resourceIndex) {
        return resourceIndex < 0 ? std::nullopt : keyOf(matrixIndex, resourceType, resourceIndex + 1);
    }

    // A key assignment or assignment group resource by its full address.
    struct AddressOf {
        template <class TResource>
        std::optional<Key> operator()(const TResource* r) const {
            return r && r->matrixResource()
                       ? keyOf(r->matrixResource()->matrixIndex(), r->role(), r->keyAssignmentIndex())
                       : std::nullopt;
        }
    };
    // A table row or list model by the address of the resource it shows.
    struct RowAddressOf {
        std::optional<Key> operator()(const IntercomManagerItemViewModel* row) const {
            return row ? AddressOf{}(row->keyAssignmentResource()) : std::nullopt;
        }
    };
    struct NameAddressOf {
        std::optional<Key> operator()(const NameModel* name) const {
            return name ? RowAddressOf{}(name->intercomManagerItemViewModel()) : std::nullopt;
        }
    };
    // A name row by the type and number of its resource, on any matrix.
    struct NameNumberOf {
        std::optional<Key> operator()(const NameModel* name) const {
            const IntercomManagerItemViewModel* const row = name ? name->intercomManagerItemViewModel() : nullptr;
            const KeyAssignmentResource* const r = row ? row->keyAssignmentResource() : nullptr;
            return r ? keyOf(0, r->role(), r->keyAssignmentIndex()) : std::nullopt;
        }
    };
    // An assignment group resource by its number alone, on any matrix.
    struct GroupNumberOf {
        std::optional<Key> operator()(const AssignmentGroupResource* group) const {
            return group ? keyOf(0, 0, group->keyAssignmentIndex()) : std::nullopt;
        }
    };
    // A name row by the number of its row's input name.
    struct NameInputNumberOf {
        std::optional<Key> operator()(const NameModel* name) const {
            const IntercomManagerItemViewModel* const row = name ? name->intercomManagerItemViewModel() : nullptr;
            const InputAlphaResource* const input = row ? row->inputAlphaResource() : nullptr;
            return input ? keyOf(0, ResourceType::INPUT_NAME, input->keyAssignmentIndex()) : std::nullopt;
        }
    };
    struct InputNumberOf {
        std::optional<Key> operator()(const InputAlphaResource* input) const {
            return input ? keyOf(0, ResourceType::INPUT_NAME, input->keyAssignmentIndex()) : std::nullopt;
        }
    };
    // A port by its number alone, whatever its resource says.
    struct PortNumberOf {
        template <class TPort>
        std::optional<Key> operator()(const TPort* port) const {
            return port ? keyOf(0, ResourceType::POINT_TO_POINT, port->portIndex()) : std::nullopt;
        }
    };
    struct PortDetailOf {
        template <class TPort>
        std::optional<Key> operator()(const TPort* port) const {
            return port ? AddressOf{}(port->portDetail()) : std::nullopt;
        }
    };
    // A list model by the number it was made for, whatever its resource says.
    struct ListNumberOf {
        template <class TList>
        std::optional<Key> operator()(const TList* list) const {
            return list ? keyOf(0, 0, list->resourceIndex()) : std::nullopt;
        }
    };
    // A row or port by the very resource it holds (its place in memory, which
    // the index files in its hash): for a resource without an address, or
    // one whose address another resource holds first.
    struct RowHeldOf {
        std::optional<Key> operator()(const IntercomManagerItemViewModel* row) const {
            return row && row->keyAssignmentResource() ? identityOf(row->keyAssignmentResource()) : std::nullopt;
        }
    };
    struct PortHeldOf {
        template <class TPort>
        std::optional<Key> operator()(const TPort* port) const {
            return port && port->portDetail() ? identityOf(port->portDetail()) : std::nullopt;
        }
    };
    struct ResourceDetailOf {
        template <class TModel>
        std::optional<Key> operator()(const TModel* model) const {
            return model ? AddressOf{}(model->resourceDetail()) : std::nullopt;
        }
    };

    static ResourceAddressLookup walking(const dravikclient::EntityContext& context) {
        return ResourceAddressLookup(context, false);
    }
    static ResourceAddressLookup indexed(const dravikclient::EntityContext& context) {
        return ResourceAddressLookup(context, true);
    }

    // The first T whose key (by KeyOf) is `key`; null for no key.
    template <class T, class KeyOf>
    T* find(const std::optional<Key>& key) const;

    KeyAssignmentResource* resource(int resourceIndex, int type, int matrixIndex) const {
        return find<KeyAssignmentResource, AddressOf>(messageKey(matrixIndex, type, resourceIndex));
    }
    IntercomManagerItemViewModel* row(int resourceIndex, int type, int matrixIndex) const {
        return find<IntercomManagerItemViewModel, RowAddressOf>(messageKey(matrixIndex, type, resourceIndex));
    }
    NameModel* name(int resourceIndex, int type, int matrixIndex) const {
        return find<NameModel, NameAddressOf>(messageKey(matrixIndex, type, resourceIndex));
    }
    NameModel* nameOnAnyMatrix(int resourceIndex, int type) const {
        return find<NameModel, NameNumberOf>(messageKey(0, type, resourceIndex));
    }
    NameModel* nameOfInput(int resourceIndex) const {
        return find<NameModel, NameInputNumberOf>(messageKey(0, ResourceType::INPUT_NAME, resourceIndex));
    }
    InputAlphaResource* input(int resourceIndex) const {
        return find<InputAlphaResource, InputNumberOf>(messageKey(0, ResourceType::INPUT_NAME, resourceIndex));
    }
    AssignmentGroupResource* group(int resourceIndex, int type, int matrixIndex) const {
        return find<AssignmentGroupResource, AddressOf>(messageKey(matrixIndex, type, resourceIndex));
    }
    AssignmentGroupResource* groupOfNumber(int resourceIndex) const {
        return find<AssignmentGroupResource, GroupNumberOf>(messageKey(0, 0, resourceIndex));
    }
    template <class TPort>
    TPort* port(int resourceIndex, int matrixIndex) const {
        return find<TPort, PortDetailOf>(messageKey(matrixIndex, ResourceType::POINT_TO_POINT, resourceIndex));
    }
    template <class TPort>
    TPort* portOfNumber(int resourceIndex) const {
        return find<TPort, PortNumberOf>(messageKey(0, ResourceType::POINT_TO_POINT, resourceIndex));
    }
    // The table row that shows this resource, and the port whose resource it is.
    IntercomManagerItemViewModel* rowOf(const KeyAssignmentResource* resource) const {
        return holderOf<IntercomManagerItemViewModel, RowAddressOf, RowHeldOf>(
            resource, [](const IntercomManagerItemViewModel* row) { return row->keyAssignmentResource(); });
    }
    template <class TPort>
    TPort* portOf(const KeyAssignmentResource* resource) const {
        return holderOf<TPort, PortDetailOf, PortHeldOf>(resource,
                                                         [](const TPort* port) { return port->portDetail(); });
    }
    template <class TModel>
    TModel* listModel(int resourceIndex, int type, int matrixIndex) const {
        return find<TModel, ResourceDetailOf>(messageKey(matrixIndex, type, resourceIndex));
    }
    // A party line, IFB, special list, IFB special list or assignment group
    // by the number it was made for (its resource may not be known yet).
    template <class TList>
    TList* list(int resourceIndex) const {
        return find<TList, ListNumberOf>(messageKey(0, 0, resourceIndex));
    }

    // An entity created while the lookup lives, into the indexes of its kind
    // that are built already (later ones find it as they are built).
    void added(KeyAssignmentResource* resource) { add<KeyAssignmentResource, AddressOf>(resource); }
    void added(IntercomManagerItemViewModel* row) {
        add<IntercomManagerItemViewModel, RowAddressOf>(row);
        add<IntercomManagerItemViewModel, RowHeldOf>(row);
    }
    void added(NameModel* name) {
        add<NameModel, NameAddressOf>(name);
        add<NameModel, NameNumberOf>(name);
        add<NameModel, NameInputNumberOf>(name);
    }
    void added(InputAlphaResource* input) { add<InputAlphaResource, InputNumberOf>(input); }
    void added(AssignmentGroupResource* group) {
        add<AssignmentGroupResource, AddressOf>(group);
        add<AssignmentGroupResource, GroupNumberOf>(group);
    }
    // A list model, once its number is set.
    template <class TList>
    void addedList(TList* list) {
        add<TList, ListNumberOf>(list);
    }

private:
    ResourceAddressLookup(const dravikclient::EntityContext& context, bool indexed)
        : context_(&context), indexed_(indexed) {}

    // One index per entity kind and key rule.
    using IndexId = std::pair<std::type_index, std::type_index>;
    template <class T, class KeyOf>
    static IndexId indexId() {
        return {std::type_index(typeid(T)), std::type_index(typeid(KeyOf))};
    }
    template <class T, class KeyOf>
    void add(T* entity);
    static std::optional<Key> identityOf(const KeyAssignmentResource* resource) {
        return Key{reinterpret_cast<quintptr>(resource)};
    }
    // The first T that `holder` says holds this resource: the one at its
    // address, by the resource itself only when another resource holds that
    // address first, or the resource has no address.
    template <class T, class KeyOf, class HeldOf, class Holder>
    T* holderOf(const KeyAssignmentResource* resource, Holder holder) const {
        if (!resource) return nullptr;
        const std::optional<Key> key = AddressOf{}(resource);
        T* const found = find<T, KeyOf>(key);
        if (found && holder(found) == resource) return found;
        // None at its address: none holds it.
        if (key && !found) return nullptr;
        return find<T, HeldOf>(identityOf(resource));
    }

    const dravikclient::EntityContext* context_;
    bool indexed_;
    mutable std::map<IndexId, ResourceKeyIndex> indexes_;
};

template <class T, class KeyOf>
T* ResourceAddressLookup::find(const std::optional<Key>& key) const {
    if (!key) return nullptr;
    if (!indexed_) return context_->find<T>([&key](T* entity) { return KeyOf{}(entity) == key; });
    const IndexId id = indexId<T, KeyOf>();
    auto built = indexes_.find(id);
    if (built == indexes_.end()) {
        const QList<T*> entities = context_->findAll<T>([](T*) { return true; });
        ResourceKeyIndex index(entities.size());
        for (T* entity : entities)
            if (const std::optional<Key> own = KeyOf{}(entity)) index.file(*own, entity);
        built = indexes_.emplace(id, std::move(index)).first;
    }
    return static_cast<T*>(built->second.value(*key));
}

template <class T, class KeyOf>
void ResourceAddressLookup::add(T* entity) {
    const auto built = indexes_.find(indexId<T, KeyOf>());
    if (built == indexes_.end()) return;
    if (const std::optional<Key> own = KeyOf{}(entity)) built->second.file(*own, entity);
}

} // namespace tavro_desktopclient
