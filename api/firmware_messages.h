#pragma once
// The device firmware view: the keypanel each port reports, with its
// firmware version and online state, carried in port records.

#include <vector>

#include "api/port_messages.h"

namespace QuenbyMessages {

class KeyPanelFirmwareResponse : public TavroMessage {
public:
    KeyPanelFirmwareResponse();
    explicit KeyPanelFirmwareResponse(const Json::Value& message);

    const std::vector<Data::Port>& GetPorts() const { return ports_; }
    void SetPorts(const std::vector<Data::Port>& value) { ports_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Data::Port> ports_;
};

class KeyPanelFirmwareUpdate : public RecordMessage<MessageType::KeyPanelFirmwareUpdate, Data::Port, kPortKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::Port& GetPort() const { return record(); }
    Data::Port& GetPort() { return record(); }
    void SetPort(const Data::Port& value) { setRecord(value); }
};

} // namespace QuenbyMessages
