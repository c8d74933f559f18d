#include "gateway/comm/received_data.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

namespace ArdoComm {

namespace Message = Tessel::Message;

namespace {

/// The function type a function data reply is about; none for other replies.
std::optional<std::uint8_t> functionTypeOf(const Tessel::TesselMessage& message) {
    if (const auto* alias = dynamic_cast<const Message::AliasRequest*>(&message)) return alias->GetFunctionType();
    if (const auto* description = dynamic_cast<const Message::FastDescriptionRequest*>(&message)) {
        return description->GetFunctionType();
    }
    if (const auto* restriction = dynamic_cast<const Message::FunctionRestrictionRequest*>(&message)) {
        return restriction->GetKeyAssignmentFunctionType();
    }
    if (const auto* latch = dynamic_cast<const Message::KeyAssignmentLatchDisableRequest*>(&message)) {
        return latch->GetKeyAssignmentFunctionType();
    }
    return std::nullopt;
}

} // namespace

void ReceivedData::noteReceived(const Tessel::TesselMessage& message) {
    const std::uint16_t type = message.messageType();
    const std::lock_guard lock(mutex_);
    messageTypes_.insert(type);
    if (const auto* alpha = dynamic_cast<const Message::AlphaRequest*>(&message)) {
        alphas_.emplace(alpha->GetMatrixIndex(), alpha->GetFunctionType());
    } else if (const auto* colors = dynamic_cast<const Message::MatrixFunctionColorRequest*>(&message)) {
        matrixColors_.insert(colors->GetMatrixIndex());
    } else if (const auto functionType = functionTypeOf(message)) {
        functionTypes_.emplace(type, *functionType);
    }
}

bool ReceivedData::messageTypeReceived(std::uint16_t messageType) const {
    const std::lock_guard lock(mutex_);
    return messageTypes_.contains(messageType);
}

bool ReceivedData::alphasReceived(std::uint32_t matrixIndex, std::uint8_t functionType) const {
    const std::lock_guard lock(mutex_);
    return alphas_.contains({matrixIndex, functionType});
}

bool ReceivedData::matrixColorsReceived(std::uint32_t matrixIndex) const {
    const std::lock_guard lock(mutex_);
    return matrixColors_.contains(matrixIndex);
}

bool ReceivedData::functionTypeReceived(std::uint16_t messageType, std::uint8_t functionType) const {
    const std::lock_guard lock(mutex_);
    return functionTypes_.contains({messageType, functionType});
}

bool ReceivedData::systemColorsReceived() const { return messageTypeReceived(Message::SystemColorRequest::kType); }

bool ReceivedData::volumeTableReceived() const { return messageTypeReceived(Message::VolumeTableRequest::kType); }

void ReceivedData::clear() {
    const std::lock_guard lock(mutex_);
    messageTypes_.clear();
    matrixColors_.clear();
    alphas_.clear();
    functionTypes_.clear();
}

} // namespace ArdoComm
