#include "gateway/model/ifb.h"

#include "protocol/model/enumerations.h"

#include <string>

namespace ArdoVizedo::Model {

namespace {

/// A record whose remote tally, if any, is 0 or 1.
IFB::RecordType normalized(const IFB::RecordType& record) {
    IFB::RecordType copy = record;
    copy.remoteTally = normalizedFlag(record.remoteTally);
    return copy;
}

} // namespace

IFB::IFB(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<IFB> base)
    : ResourceListEntity(owner, index, std::move(base)) {}

IFB::IFB(const IFB& other, IntercomConfiguration& owner)
    : ResourceListEntity(other, owner), input_(other.input_), output_(other.output_), listen_(other.listen_),
      dimLevel_(other.dimLevel_), remoteTally_(other.remoteTally_), touched_(other.touched_) {}

bool IFB::isDimLevel(std::uint8_t code) { return Tessel::Model::isValidDimLevel(code) || code == mute; }

std::unique_ptr<IFB> IFB::newSibling() const { return std::make_unique<IFB>(owner(), index(), sharedBase()); }

std::uint16_t IFB::input() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFB::input_, noPort);
}

std::uint16_t IFB::output() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFB::output_, noPort);
}

std::uint16_t IFB::listen() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFB::listen_, noPort);
}

std::uint8_t IFB::dimLevel() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFB::dimLevel_, mute);
}

bool IFB::remoteTally() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFB::remoteTally_, std::uint8_t{0}) != 0;
}

std::unique_ptr<IFB::RecordType> IFB::setValues(const RecordType& requested, bool raiseEvent, bool onlyIfDifferent) {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    const RecordType request = normalized(requested);
    auto taken = std::make_unique<RecordType>(index());
    const auto take = [&](auto cell, auto field, auto fallback) {
        const auto& value = request.*field;
        if (onlyIfDifferent && shownValue(*this, cell, fallback) == value.value()) return;
        this->*cell = value;
        (*taken).*field = value;
    };
    const std::uint16_t ports = owner().portCount();
    if (request.input.isSet() && isPortOrNone(request.input.value(), ports))
        take(&IFB::input_, &RecordType::input, noPort);
    if (request.output.isSet() && isPortOrNone(request.output.value(), ports))
        take(&IFB::output_, &RecordType::output, noPort);
    if (usesListen() && request.listenSource.isSet() && isPortOrNone(request.listenSource.value(), ports))
        take(&IFB::listen_, &RecordType::listenSource, noPort);
    if (request.dimLevel.isSet()) {
        if (isDimLevel(request.dimLevel.value())) {
            take(&IFB::dimLevel_, &RecordType::dimLevel, mute);
        } else {
            warnRefused(("DIM level " + std::to_string(request.dimLevel.value())).c_str(), "is no DIM level");
        }
    }
    if (request.remoteTally.isSet()) {
        if (usesRemoteTally()) {
            take(&IFB::remoteTally_, &RecordType::remoteTally, std::uint8_t{0});
        } else if (!onlyIfDifferent || remoteTally() != (request.remoteTally.value() != 0)) {
            // Without the capability the frame is never sent a remote tally.
            warnRefused("RemoteTally", "is not supported by the intercom");
        }
    }
    if (!taken->hasValues()) return nullptr;
    if (raiseEvent) owner().raiseIFBChanged(IFBChangedEventParameters(index(), *taken));
    return taken;
}

std::unique_ptr<IFB::RecordType> IFB::pendingChanges() const {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto changes = std::make_unique<RecordType>();
    const auto changed = [&](auto cell) {
        return (this->*cell).isSet() && (this->*cell).value() != (base()->*cell).value();
    };
    if (changed(&IFB::input_) || changed(&IFB::output_)) {
        changes->input = shownValue(*this, &IFB::input_, noPort);
        changes->output = shownValue(*this, &IFB::output_, noPort);
    }
    if (usesListen() && changed(&IFB::listen_)) changes->listenSource = listen_;
    if (changed(&IFB::dimLevel_)) changes->dimLevel = dimLevel_;
    if (usesRemoteTally() && changed(&IFB::remoteTally_)) changes->remoteTally = remoteTally_;
    return changes->hasValues() ? std::move(changes) : nullptr;
}

void IFB::clearPending(bool raiseEvent) {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    RecordType dropped;
    discardPendingCells(*this, dropped);
    if (raiseEvent && dropped.hasValues()) owner().onIFBChanged(IFBChangedEventParameters(index(), dropped));
}

std::unique_ptr<IFB::RecordType> IFB::model() {
    if (!waitForData()) return nullptr;
    const auto guard = owner().lock();
    auto model = std::make_unique<RecordType>();
    model->input = input();
    model->output = output();
    if (usesListen()) model->listenSource = listen();
    model->dimLevel = dimLevel();
    if (usesRemoteTally()) model->remoteTally = flagByte(remoteTally());
    return model;
}

void IFB::updateFromIntercom(const RecordType& record) {
    const auto guard = owner().lock();
    const RecordType received = normalized(record);
    RecordType changes(index());
    visitCells([&](const char*, auto cell, auto field, auto) {
        const auto& value = received.*field;
        if (!value.isSet()) return;
        auto& own = this->*cell;
        const bool changed = own.value() != value.value();
        own = value;
        if (changed) changes.*field = own;
    });
    if (base() != nullptr) return;
    if (data_.isDataReady()) {
        if (changes.hasValues()) owner().onIFBChanged(IFBChangedEventParameters(index(), changes));
        return;
    }
    const bool complete = input_.isSet() && output_.isSet() && (listen_.isSet() || !usesListen()) &&
                          dimLevel_.isSet() && (remoteTally_.isSet() || !usesRemoteTally());
    if (complete) data_.setDataReady(true);
}

bool IFB::maskPending(RecordType& change) const {
    if (base() != nullptr) {
        const auto guard = owner().lock();
        maskPendingFields(*this, change);
    }
    return change.hasValues();
}

std::unique_ptr<IFB> IFB::snapshot(const RecordType& request) const {
    const auto guard = owner().lock();
    auto kept = newSibling();
    copyCells(*kept, *this);
    kept->touched_ = carriedCells<IFB>(request);
    return kept;
}

bool IFB::restore(const IFB& snapshot) {
    const auto guard = owner().lock();
    RecordType shown(index());
    restoreReportedCells(*this, snapshot, snapshot.touched_, shown);
    if (!shown.hasValues()) return false;
    owner().raiseIFBChanged(IFBChangedEventParameters(index(), shown));
    return true;
}

bool IFB::copyFrom(const IFB& other) {
    const auto guard = owner().lock();
    return copyCells(*this, other);
}

void IFB::resetDataReady() {
    if (base() != nullptr) {
        base()->resetDataReady();
        return;
    }
    const auto guard = owner().lock();
    clearCells(*this);
    data_.resetDataReady();
}

void IFB::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    // Ports show one-based, so no port (0xFFFF) shows as 65536.
    const auto port = [&](const char* name, PropertyCell<std::uint16_t> IFB::*cell) {
        if ((this->*cell).isSet()) {
            items.push_back(makePreviewItem(name, std::int32_t{(base()->*cell).value()} + 1,
                                            std::int32_t{(this->*cell).value()} + 1));
        }
    };
    port("Input", &IFB::input_);
    port("Output", &IFB::output_);
    port("Listen", &IFB::listen_);
    if (dimLevel_.isSet()) {
        items.push_back(makePreviewItem("DIM", Tessel::Model::dimLevelText(base()->dimLevel_.value()),
                                        Tessel::Model::dimLevelText(dimLevel_.value())));
    }
    if (remoteTally_.isSet()) {
        items.push_back(makePreviewItem("RemoteTally", base()->remoteTally_.value() != 0, remoteTally_.value() != 0));
    }
}

} // namespace ArdoVizedo::Model
