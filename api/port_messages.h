/*
 * Describes a port as one record that serves for reports and for changes, and defines the messages
 * that carry it. Fields left unset stay out of the JSON, which lets a change request hold just an
 * index and the values to alter. PortRequest and PortResponse derive from TavroMessage directly
 * and list their own fields, while the update and change messages get theirs from the record
 * templates. A change response can be built from the request it answers.
 */
#pragma once
// The port record and the messages that read, report and change a port.

#include <optional>
#include <string>
#include <vector>

#include "api/keypanel_messages.h"
#include "api/optional_accessors.h"
#include "api/record_messages.h"

namespace QuenbyMessages {

// Codes of PortChangeResponse "result".
enum class PortChangeResult : int { Unknown = 0, Success = 1, GeneralFailure = 2, InvalidPageSetup = 3 };
// The log text of a result code ("Unspecified" for others).
const char* PortChangeResultName(int code);

// PortDefaultViewMode codes of "defaultViewMode".
enum class PortDefaultViewMode : int { BY_SETUP_PAGE = 0, BY_PANEL_TYPE = 1 };

namespace Data {

// The lists and the index are plain members, the remaining fields are optional. A new field needs
// a member, its accessors and a line in VisitFields; without that line it would be compared but
// neither read nor written.
class Port {
public:
    Port() = default;
    explicit Port(int portIndex) : portIndex_(portIndex) {}
    explicit Port(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    // The list getters of this class return copies. Keep the result in a variable before
    // iterating: begin() and end() taken from two calls belong to two different vectors.
    std::vector<bool> GetGpioInputStatuses() const { return gpioInputStatuses_; }
    void SetGpioInputStatuses(const std::vector<bool>& value) { gpioInputStatuses_ = value; }
    std::vector<bool> GetGpioOutputStatuses() const { return gpioOutputStatuses_; }
    void SetGpioOutputStatuses(const std::vector<bool>& value) { gpioOutputStatuses_ = value; }
    std::vector<int> GetCrossPointGains() const { return crossPointGains_; }
    void SetCrossPointGains(const std::vector<int>& value) { crossPointGains_ = value; }
    std::vector<int> GetPartyLineGains() const { return partyLineGains_; }
    void SetPartyLineGains(const std::vector<int>& value) { partyLineGains_ = value; }
    std::vector<KeyPanelInfo> GetKeyPanelInfo() const { return keyPanelInfo_; }
    void SetKeyPanelInfo(const std::vector<KeyPanelInfo>& value) { keyPanelInfo_ = value; }

    // Each line expands to two complete functions, so it takes no semicolon. This one gives
    // GetPageCount, which returns the optional, and SetPageCount, which takes an int and makes the
    // field present.
    QUENBY_OPTIONAL_ACCESSORS(PageCount, int, pageCount_)
    QUENBY_OPTIONAL_ACCESSORS(KeyLabels, EnabledFlag, keyLabels_)
    QUENBY_OPTIONAL_ACCESSORS(SetupPageRestrict, EnabledFlag, setupPageRestrict_)
    QUENBY_OPTIONAL_ACCESSORS(ToneEnabled, EnabledFlag, toneEnabled_)
    QUENBY_OPTIONAL_ACCESSORS(KeyPanelPrivacy, EnabledFlag, keyPanelPrivacy_)
    QUENBY_OPTIONAL_ACCESSORS(PortIsTif, EnabledFlag, portIsTif_)
    QUENBY_OPTIONAL_ACCESSORS(TifDialOutRestrict, EnabledFlag, tifDialOutRestrict_)
    QUENBY_OPTIONAL_ACCESSORS(DoNotInterrupt, EnabledFlag, doNotInterrupt_)
    QUENBY_OPTIONAL_ACCESSORS(KeyPanelMirroring, EnabledFlag, keyPanelMirroring_)
    QUENBY_OPTIONAL_ACCESSORS(RemoteAssignmentGains, EnabledFlag, remoteAssignmentGains_)
    QUENBY_OPTIONAL_ACCESSORS(TestTone, EnabledFlag, testTone_)
    QUENBY_OPTIONAL_ACCESSORS(PriorityCallVolume, EnabledFlag, priorityCallVolume_)
    QUENBY_OPTIONAL_ACCESSORS(Online, bool, online_)
    QUENBY_OPTIONAL_ACCESSORS(PriorityCallVolumeGain, int, priorityCallVolumeGain_)
    QUENBY_OPTIONAL_ACCESSORS(DefaultViewMode, int, defaultViewMode_)
    QUENBY_OPTIONAL_ACCESSORS(FirmwareVersion, std::string, firmwareVersion_)

    bool operator==(const Port&) const = default;

private:
    // A default-constructed Port has index 0, which is also a valid 0-based port number, so 0
    // alone does not show that an index was given. PortRequest starts at -1 instead.
    int portIndex_ = 0;
    std::vector<bool> gpioInputStatuses_;
    std::vector<bool> gpioOutputStatuses_;
    std::vector<int> crossPointGains_;
    std::vector<int> partyLineGains_;
    std::vector<KeyPanelInfo> keyPanelInfo_;
    std::optional<int> pageCount_;
    std::optional<EnabledFlag> keyLabels_;
    std::optional<EnabledFlag> setupPageRestrict_;
    std::optional<EnabledFlag> toneEnabled_;
    std::optional<EnabledFlag> keyPanelPrivacy_;
    std::optional<EnabledFlag> portIsTif_;
    std::optional<EnabledFlag> tifDialOutRestrict_;
    std::optional<EnabledFlag> doNotInterrupt_;
    std::optional<EnabledFlag> keyPanelMirroring_;
    std::optional<EnabledFlag> remoteAssignmentGains_;
    std::optional<EnabledFlag> testTone_;
    std::optional<EnabledFlag> priorityCallVolume_;
    // A plain optional bool, unlike the EnabledFlag fields around it. It has three states: unset,
    // offline and online, so test for presence before reading the value.
    std::optional<bool> online_;
    std::optional<int> priorityCallVolumeGain_;
    // Stored as int and not as PortDefaultViewMode, so a code other than 0 or 1 can be held here;
    // check the range before treating it as one of the enumerators.
    std::optional<int> defaultViewMode_;
    std::optional<std::string> firmwareVersion_;
};

} // namespace Data

// PortResponse does not use this array: its VisitFields spells the same key as a literal, so a
// change of the key has to be made in both places.
inline constexpr char kPortKey[] = "port";

// The requestId here is a plain field, -1 until the sender sets one.
class PortRequest : public TavroMessage {
public:
    // Sets the index only; requestId_ keeps its -1 until SetRequestId is called.
    explicit PortRequest(int portIndex);
    explicit PortRequest(const Json::Value& message);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int value) { requestId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int portIndex_ = -1;
    int requestId_ = -1;
};

// The reply's id is called "responseId" in the JSON, not "requestId", and no constructor takes it
// from a request. The code that answers has to set it.
class PortResponse : public TavroMessage {
public:
    explicit PortResponse(int portIndex);
    explicit PortResponse(const Json::Value& message);

    // Returns a reference into the message, so copy the port if it must outlive the message.
    const Data::Port& GetPort() const { return port_; }
    void SetPort(const Data::Port& value) { port_ = value; }
    int GetPendingPortChangeCount() const { return pendingPortChangeCount_; }
    void SetPendingPortChangeCount(int value) { pendingPortChangeCount_ = value; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int value) { responseId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    Data::Port port_;
    // -1 cannot be a number of changes, so a count nobody set stays distinct from 0, "nothing
    // pending".
    int pendingPortChangeCount_ = -1;
    int responseId_ = -1;
};

class PortUpdate : public RecordMessage<MessageType::PortUpdate, Data::Port, kPortKey> {
public:
    using RecordMessage::RecordMessage;
    // Wraps the index in a Port with nothing else set. PortUpdate(5) therefore names port 5 and
    // reports no values until SetPort replaces the record. SetPort replaces the index too, so the
    // new record must carry it.
    explicit PortUpdate(int portIndex) : RecordMessage(Data::Port(portIndex)) {}
    const Data::Port& GetPort() const { return record(); }
    void SetPort(const Data::Port& value) { setRecord(value); }
};

// Carries the port's index and only what is to change.
class PortChangeRequest : public RecordMessage<MessageType::PortChangeRequest, Data::Port, kPortKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::Port& GetPort() const { return record(); }
    void SetPort(const Data::Port& value) { setRecord(value); }
};

// The getter is passed as a template argument because Data::Port calls it GetPortIndex, where the
// party line and IFB records have GetIndex.
class PortChangeResponse : public RecordChangeResponse<MessageType::PortChangeResponse, Data::Port, kPortKey,
                                                       ResourceType::POINT_TO_POINT, &Data::Port::GetPortIndex> {
public:
    using RecordChangeResponse::RecordChangeResponse;
    // Starts the response from the port in the request, so the reply names the port that was to
    // change without the caller setting it again.
    explicit PortChangeResponse(const PortChangeRequest& request)
        : RecordChangeResponse(ToInt(MessageType::PortChangeResponse), request.GetPort()) {}

    const Data::Port& GetPort() const { return record(); }
    void SetPort(const Data::Port& value) { setRecord(value); }
    // Forwards to the count kept by the base template, which is separate from the
    // pendingPortChangeCount_ of PortResponse.
    int GetPortPendingChangeCount() const { return recordPendingChangeCount(); }
    void SetPortPendingChangeCount(int count) { setRecordPendingChangeCount(count); }
};

} // namespace QuenbyMessages
