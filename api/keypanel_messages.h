#pragma once
// Keypanels of a port, setup pages, and the live keypanel view.

#include <optional>
#include <string>
#include <vector>

#include "api/key_messages.h"
#include "api/optional_accessors.h"
#include "api/record_messages.h"

namespace QuenbyMessages {
namespace Data {

// One keypanel of a port as the port record carries it: the page it shows,
// its configured and detected types, and the panel settings in a configured
// and a reported variant. Absent fields leave what the desktop shows alone.
class KeyPanelInfo {
public:
    KeyPanelInfo() = default;
    explicit KeyPanelInfo(int keypanelIndex) : keypanelIndex_(keypanelIndex) {}
    explicit KeyPanelInfo(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    // The page value that marks a keypanel with no page of the port.
    static constexpr int kNoSetupPage = 15;

    int GetKeypanelIndex() const { return keypanelIndex_; }
    void SetKeypanelIndex(int value) { keypanelIndex_ = value; }
    HeldOptional<int> GetSetupPageIndex() const { return {setupPageIndex_, -1}; }
    void SetSetupPageIndex(int value) { setupPageIndex_ = value; }

    QUENBY_OPTIONAL_ACCESSORS(ConfiguredKeypanelType, int, configuredKeypanelType_)
    QUENBY_OPTIONAL_ACCESSORS(DetectedKeypanelType, int, detectedKeypanelType_)
    QUENBY_OPTIONAL_ACCESSORS(ConfiguredKeypanelTypeText, std::string, configuredKeypanelTypeText_)
    QUENBY_OPTIONAL_ACCESSORS(DetectedKeypanelTypeText, std::string, detectedKeypanelTypeText_)
    QUENBY_OPTIONAL_ACCESSORS(ReportedUsage, int, reportedUsage_)
    QUENBY_OPTIONAL_ACCESSORS(ReportedSoftware, bool, reportedSoftware_)
    QUENBY_OPTIONAL_ACCESSORS(ReportedHide, bool, reportedHide_)
    QUENBY_OPTIONAL_ACCESSORS(ReportedRightAlignment, bool, reportedRightAlignment_)
    QUENBY_OPTIONAL_ACCESSORS(ConfiguredUsage, int, configuredUsage_)
    QUENBY_OPTIONAL_ACCESSORS(ConfiguredSoftware, bool, configuredSoftware_)
    QUENBY_OPTIONAL_ACCESSORS(ConfiguredHide, bool, configuredHide_)
    QUENBY_OPTIONAL_ACCESSORS(ConfiguredRightAlignment, bool, configuredRightAlignment_)

    bool operator==(const KeyPanelInfo&) const = default;

private:
    int keypanelIndex_ = 0;
    std::optional<int> setupPageIndex_;
    std::optional<int> configuredKeypanelType_;
    std::optional<int> detectedKeypanelType_;
    std::optional<std::string> configuredKeypanelTypeText_;
    std::optional<std::string> detectedKeypanelTypeText_;
    std::optional<int> reportedUsage_;
    std::optional<bool> reportedSoftware_;
    std::optional<bool> reportedHide_;
    std::optional<bool> reportedRightAlignment_;
    std::optional<int> configuredUsage_;
    std::optional<bool> configuredSoftware_;
    std::optional<bool> configuredHide_;
    std::optional<bool> configuredRightAlignment_;
};

class SetupPage {
public:
    SetupPage() = default;
    SetupPage(int portIndex, int setupPageIndex) : portIndex_(portIndex), setupPageIndex_(setupPageIndex) {}
    explicit SetupPage(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetSetupPageIndex() const { return setupPageIndex_; }
    void SetSetupPageIndex(int value) { setupPageIndex_ = value; }
    const std::vector<Key>& GetKeys() const { return keys_; }
    std::vector<Key>& GetKeys() { return keys_; }

    bool operator==(const SetupPage&) const = default;

private:
    int portIndex_ = -1;
    int setupPageIndex_ = -1;
    std::vector<Key> keys_;
};

} // namespace Data

inline constexpr char kPageIndexKey[] = "pageIndex";
inline constexpr char kKeyPanelIndexKey[] = "keyPanelIndex";
inline constexpr char kKeyPanelKey[] = "keyPanel";

// A request for one item (a setup page, a keypanel) of a port, by its
// index under `kItemKey`.
template <MessageType kType, const char* kItemKey>
class PortItemRequest : public TavroMessage {
public:
    PortItemRequest() : TavroMessage(ToInt(kType)) {}
    PortItemRequest(int portIndex, int itemIndex)
        : TavroMessage(ToInt(kType)), portIndex_(portIndex), itemIndex_(itemIndex) {}
    explicit PortItemRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int value) { requestId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override {
        v.Int("portIndex", portIndex_);
        v.Int(kItemKey, itemIndex_);
        v.Int("requestId", requestId_);
    }

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int value) { itemIndex_ = value; }

private:
    int portIndex_ = -1;
    int itemIndex_ = -1;
    int requestId_ = -1;
};

// The request names the page "pageIndex"; the response "setupPageIndex".
class SetupPageRequest : public PortItemRequest<MessageType::SetupPageRequest, kPageIndexKey> {
public:
    using PortItemRequest::PortItemRequest;
    int GetPageIndex() const { return itemIndex(); }
    void SetPageIndex(int value) { setItemIndex(value); }
};

class SetupPageResponse : public TavroMessage {
public:
    SetupPageResponse();
    SetupPageResponse(int portIndex, int setupPageIndex);
    explicit SetupPageResponse(const Json::Value& message);

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int value) { portIndex_ = value; }
    int GetSetupPageIndex() const { return setupPageIndex_; }
    void SetSetupPageIndex(int value) { setupPageIndex_ = value; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int value) { responseId_ = value; }
    const std::vector<Data::Key>& GetKeys() const { return keys_; }
    void SetKeys(const std::vector<Data::Key>& value) { keys_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int portIndex_ = -1;
    int setupPageIndex_ = -1;
    int responseId_ = -1;
    std::vector<Data::Key> keys_;
};

class KeyPanelRequest : public PortItemRequest<MessageType::KeyPanelRequest, kKeyPanelIndexKey> {
public:
    using PortItemRequest::PortItemRequest;
    int GetKeyPanelIndex() const { return itemIndex(); }
    void SetKeyPanelIndex(int value) { setItemIndex(value); }
};

class KeyPanelResponse : public TavroMessage {
public:
    KeyPanelResponse();
    explicit KeyPanelResponse(const Json::Value& message);

    const Data::KeyActivityInfo& GetKeyPanel() const { return keyPanel_; }
    void SetKeyPanel(const Data::KeyActivityInfo& value) { keyPanel_ = value; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int value) { responseId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    Data::KeyActivityInfo keyPanel_;
    int responseId_ = -1;
};

// Carries only what changed; the receiver keeps what is absent.
class KeyPanelUpdate : public RecordMessage<MessageType::KeyPanelUpdate, Data::KeyActivityInfo, kKeyPanelKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::KeyActivityInfo& GetKeyPanel() const { return record(); }
    void SetKeyPanel(const Data::KeyActivityInfo& value) { setRecord(value); }
};

} // namespace QuenbyMessages
