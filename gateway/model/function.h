#pragma once
// One addressable resource of one matrix (a port, party line, IFB, ... name):
// its alphas, descriptions, scroll flags and colours.
//
// Threads: a root function is written on the root's writer thread, a pending
// one on the worker; both under the rules of their configuration's lock.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/property_cell.h"
#include "protocol/model/function_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace ArdoVizedo::Model {

class FunctionList;

class Function : public IDerivedConfiguration<Function>, public IUsesFunctionIndex, public IUsesIndex<std::uint16_t> {
public:
    using AlphaEntry = Tessel::Model::AlphaEntry;
    static constexpr std::uint32_t noColor = 0xFFFFFFFFu;

    Function(FunctionList* owner, std::uint16_t index, Function* base);
    Function(const Function&) = default;
    /// A copy owned by another list (a snapshot's).
    Function(const Function& other, FunctionList* owner) : Function(other) { owner_ = owner; }

    FunctionList* list() const { return owner_; }
    std::uint8_t functionType() const;

    /// The effective entry of an alpha size 1-4: own when set, else the base's
    /// when set, else own. Other sizes throw std::out_of_range.
    const AlphaEntry& alpha(std::uint8_t alphaSize) const;
    const AlphaEntry& trunkedAlpha(std::uint8_t alphaSize) const;
    /// This object's own entry, without the base.
    const AlphaEntry& ownAlpha(std::uint8_t alphaSize) const { return alpha_[alphaSlot(alphaSize)]; }

    /// Not a placeholder and some alpha set with text (else the base's answer).
    bool isPresent() const;
    bool hasPendingValues() const;
    bool isAlphasComplete() const;
    bool isDataComplete() const;

    /// Takes a received record; announces what changed once the function is
    /// complete and the functions data is ready.
    void updateFromModel(const Tessel::Model::FunctionModel& model);
    /// Each given alpha size's text becomes the alpha (set); announced when complete.
    void setAlphas(const std::map<std::uint8_t, std::string>& texts);
    void setAlpha(std::uint8_t alphaSize, const std::string& text, bool reevaluate);
    /// Unsets in the record every field this pending function holds, so an
    /// update does not hide the user's pending value; true when something remains.
    bool removePendingFields(Tessel::Model::FunctionModel& model) const;
    /// Takes over every cell of other; true when any differed.
    bool copyFrom(const Function& other);
    /// The base's values of every pending field that differs, then drops the pending values.
    Tessel::Model::FunctionModel takeRevertModel();
    /// The function's effective values as a record for setup files.
    Tessel::Model::FunctionModel toModel() const;
    /// Announces the function as a placeholder without changing it.
    void announceDefaultAlphas() const;
    bool updateComplete();

private:
    static std::size_t alphaSlot(std::uint8_t alphaSize);
    void updateAlphasReceived();
    void announce(const Tessel::Model::FunctionModel& change) const;
    template <class Visit>
    static void visitCells(Visit&& visit);

    FunctionList* owner_;
    std::array<AlphaEntry, 4> alpha_{};
    std::array<AlphaEntry, 4> trunkedAlpha_{};
    PropertyCell<std::string> description_;
    PropertyCell<std::string> extendedDescription_;
    PropertyCell<bool> localScroll_;
    PropertyCell<bool> trunkScroll_;
    PropertyCell<bool> tesselEditScroll_;
    PropertyCell<bool> tramselScroll_;
    PropertyCell<bool> latchDisable_;
    PropertyCell<std::uint32_t> backgroundColor_{noColor};
    PropertyCell<std::uint32_t> textColor_{noColor};
    PropertyCell<bool> placeholder_;
    bool complete_ = false;
    bool alphasReceived_ = false;
};

} // namespace ArdoVizedo::Model
