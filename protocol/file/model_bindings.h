#pragma once

// What a block points at in the model set. Each `ISerialize...` names one
// member of the model set; a block lists the bindings it needs as bases of
// `BoundBlock<...>`, which binds all of them at once. Blocks own nothing
// they point to.

#include "protocol/file/configuration_file_block.h"
#include "protocol/model/configuration_model_set.h"
#include "protocol/model/enumerations.h"
#include "protocol/model/resource_count_limits.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Tessel::File {

/// Points at one member of the model set once bound. Tag makes two bindings
/// to the same member distinct bases.
template <typename Tag, auto Member>
class ModelBinding {
public:
    using Target = std::remove_reference_t<decltype(std::declval<ConfigurationModelSet&>().*Member)>;

    void bind(ConfigurationModelSet& set) { target_ = &(set.*Member); }
    bool isBound() const { return target_ != nullptr; }
    Target& model() const {
        if (!target_) throw std::logic_error("setup-file block used before it was bound");
        return *target_;
    }

private:
    Target* target_ = nullptr;
};

struct ISerializeIntercomConfiguration
    : ModelBinding<ISerializeIntercomConfiguration, &ConfigurationModelSet::configuration> {};
struct ISerializeCapabilities : ModelBinding<ISerializeCapabilities, &ConfigurationModelSet::capabilities> {};
struct ISerializeMatrixes : ModelBinding<ISerializeMatrixes, &ConfigurationModelSet::matrices> {};
struct ISerializePorts : ModelBinding<ISerializePorts, &ConfigurationModelSet::ports> {};
struct ISerializeSetupPages : ModelBinding<ISerializeSetupPages, &ConfigurationModelSet::ports> {};
struct ISerializeKeypanels : ModelBinding<ISerializeKeypanels, &ConfigurationModelSet::ports> {};
struct ISerializePartyLines : ModelBinding<ISerializePartyLines, &ConfigurationModelSet::partyLines> {};
struct ISerializeSpecialLists : ModelBinding<ISerializeSpecialLists, &ConfigurationModelSet::specialLists> {};
struct ISerializeIFBs : ModelBinding<ISerializeIFBs, &ConfigurationModelSet::ifbs> {};
struct ISerializeIFBSpecialLists : ModelBinding<ISerializeIFBSpecialLists, &ConfigurationModelSet::ifbSpecialLists> {};
struct ISerializeAssignmentGroups : ModelBinding<ISerializeAssignmentGroups, &ConfigurationModelSet::assignmentGroups> {
};
struct ISerializeISOs : ModelBinding<ISerializeISOs, &ConfigurationModelSet::isos> {};
struct ISerializeUPLs : ModelBinding<ISerializeUPLs, &ConfigurationModelSet::upls> {};
struct ISerializeUPLResources : ModelBinding<ISerializeUPLResources, &ConfigurationModelSet::uplResources> {};
struct ISerializeAutoDials : ModelBinding<ISerializeAutoDials, &ConfigurationModelSet::autoDials> {};
struct ISerializeRelays : ModelBinding<ISerializeRelays, &ConfigurationModelSet::relays> {};
struct ISerializeTramsel5032Map : ModelBinding<ISerializeTramsel5032Map, &ConfigurationModelSet::tramsel5032Map> {};
struct ISerializeKeypanelScreensaver
    : ModelBinding<ISerializeKeypanelScreensaver, &ConfigurationModelSet::keypanelScreensaver> {};
struct ISerializeKeypanelPasswords
    : ModelBinding<ISerializeKeypanelPasswords, &ConfigurationModelSet::keypanelPasswords> {};
struct ISerializePLIMMETs : ModelBinding<ISerializePLIMMETs, &ConfigurationModelSet::plimmets> {};
struct ISerializeTallies : ModelBinding<ISerializeTallies, &ConfigurationModelSet::tallies> {};
struct ISerializeDigitalInputs : ModelBinding<ISerializeDigitalInputs, &ConfigurationModelSet::digitalInputs> {};
struct ISerializeDIMs : ModelBinding<ISerializeDIMs, &ConfigurationModelSet::dims> {};
struct ISerializeTovin102s : ModelBinding<ISerializeTovin102s, &ConfigurationModelSet::tovin102s> {};
struct ISerializeGessa32s : ModelBinding<ISerializeGessa32s, &ConfigurationModelSet::gessa32s> {};
struct ISerializeTramsel32s : ModelBinding<ISerializeTramsel32s, &ConfigurationModelSet::tramsel32s> {};
struct ISerializeTramsel5032s : ModelBinding<ISerializeTramsel5032s, &ConfigurationModelSet::tramsel5032s> {};
struct ISerializePGMListenSources : ModelBinding<ISerializePGMListenSources, &ConfigurationModelSet::pgmListenSources> {
};
struct ISerializeXPTFIs : ModelBinding<ISerializeXPTFIs, &ConfigurationModelSet::xptfis> {};
struct ISerializeMasterControllerTrunkmasterMap
    : ModelBinding<ISerializeMasterControllerTrunkmasterMap, &ConfigurationModelSet::masterControllerTrunkmasterMap> {};
struct ISerializeMADIs : ModelBinding<ISerializeMADIs, &ConfigurationModelSet::madis> {};

/// Most entries a read block with one entry per resource of a type (a
/// function type) may announce: the largest count an intercom allows for the
/// type, so that a small file cannot create more records than an intercom
/// holds; the 16-bit limit of the format for types without such a count.
constexpr std::size_t maximumResourceEntries(std::uint8_t type) {
    namespace Types = Model::IntercomDefinitions;
    if (type == Types::InputAlpha) return maximumPortCount; // one per port
    if (type == Types::MatrixName) return 256;              // matrix indexes are 8-bit
    const std::uint16_t larger = Model::resourceCountLimit(type).more;
    return larger != 0 ? larger : 0xFFFF;
}

/// The functions of one type in matrix 0; binding creates matrix 0 and the
/// list when absent.
class ISerializeFunctions {
public:
    std::uint8_t functionType() const { return functionType_; }
    void setFunctionType(std::uint8_t type) { functionType_ = type; }
    /// Most entries a read block of one entry per function may announce.
    std::size_t maximumFunctionCount() const { return maximumResourceEntries(functionType_); }

    void bind(ConfigurationModelSet& set) {
        functions_ = &ConfigurationModelSet::functionList(set.functionLists(0), functionType_).functions;
        sought_ = false;
    }
    Model::FunctionMap& functions() const {
        if (!functions_) throw std::logic_error("setup-file block used before it was bound");
        return *functions_;
    }
    /// The function of an entry, inserted with every value unset when absent.
    Model::FunctionModel& functionOrCreate(std::uint16_t index) const {
        seek(index);
        // A block after the first of its type finds its functions there.
        if (cursor_ == functions_->end() || cursor_->first != index)
            cursor_ = functions_->try_emplace(cursor_, index, functionType_, index);
        return cursor_->second;
    }
    /// The function of an entry that must exist (std::out_of_range otherwise).
    const Model::FunctionModel& functionAt(std::uint16_t index) const {
        seek(index);
        if (cursor_ == functions_->end() || cursor_->first != index) throw std::out_of_range("invalid map<K, T> key");
        return cursor_->second;
    }

private:
    /// Entries come in ascending index order: the cursor steps along the map
    /// to the first function not below `index` instead of searching it anew
    /// per entry (a lookup that only searches when an index goes back).
    void seek(std::uint16_t index) const {
        const auto end = functions().end();
        if (!sought_ || (cursor_ != end && cursor_->first > index) ||
            (cursor_ == end && !functions_->empty() && functions_->rbegin()->first >= index)) {
            cursor_ = functions_->lower_bound(index);
            sought_ = true;
            return;
        }
        while (cursor_ != end && cursor_->first < index) ++cursor_;
    }

    std::uint8_t functionType_ = 255;
    Model::FunctionMap* functions_ = nullptr;
    // Where the last entry was found; std::map keeps it valid across inserts.
    mutable Model::FunctionMap::iterator cursor_;
    mutable bool sought_ = false;
};

/// A block class over the given bindings.
template <typename... Bindings>
class BoundBlock : public ConfigurationFileBlock, public Bindings... {
public:
    void bindToModelSet(ConfigurationModelSet& set) override { (Bindings::bind(set), ...); }
    /// A block of one entry per function holds at most the functions an
    /// intercom may have of its type.
    std::size_t maximumEntryCount() const override {
        if constexpr ((std::is_same_v<Bindings, ISerializeFunctions> || ...))
            return ISerializeFunctions::maximumFunctionCount();
        else
            return ConfigurationFileBlock::maximumEntryCount();
    }

protected:
    explicit BoundBlock(std::uint16_t blockType) : ConfigurationFileBlock(blockType) {}
};

} // namespace Tessel::File
