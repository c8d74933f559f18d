#pragma once
// Intercom search, the gateway's status message, the matrix list, network
// adapters and the intercom's own name.

#include <map>
#include <string>
#include <vector>

#include "api/resource_records.h"

namespace QuenbyMessages {
namespace Data {

// One intercom found by the search.
class DetectedDevice {
public:
    DetectedDevice() = default;
    explicit DetectedDevice(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    const std::string& GetIpAddress() const { return ipAddress_; }
    void SetIpAddress(const std::string& value) { ipAddress_ = value; }
    int GetDeviceType() const { return deviceType_; }
    void SetDeviceType(int value) { deviceType_ = value; }
    bool GetIsActive() const { return isActive_; }
    void SetIsActive(bool value) { isActive_ = value; }
    int GetMaxSessions() const { return maxSessions_; }
    void SetMaxSessions(int value) { maxSessions_ = value; }
    int GetAvailableSessions() const { return availableSessions_; }
    void SetAvailableSessions(int value) { availableSessions_ = value; }
    const std::string& GetIpPartner() const { return ipPartner_; }
    void SetIpPartner(const std::string& value) { ipPartner_ = value; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& value) { name_ = value; }
    const std::string& GetDescription() const { return description_; }
    void SetDescription(const std::string& value) { description_ = value; }
    int GetFrameId() const { return frameId_; }
    void SetFrameId(int value) { frameId_ = value; }
    int GetFrameCount() const { return frameCount_; }
    void SetFrameCount(int value) { frameCount_ = value; }
    bool GetSupported() const { return supported_; }
    void SetSupported(bool value) { supported_ = value; }

    bool operator==(const DetectedDevice&) const = default;

private:
    std::string ipAddress_;
    int deviceType_ = 0;
    bool isActive_ = false;
    int maxSessions_ = -1;
    int availableSessions_ = -1;
    std::string ipPartner_;
    std::string name_;
    std::string description_;
    int frameId_ = -1;
    int frameCount_ = -1;
    bool supported_ = false;
};

} // namespace Data

class IntercomQueryResponse : public TavroMessage {
public:
    IntercomQueryResponse();
    explicit IntercomQueryResponse(const Json::Value& message);

    std::vector<Data::DetectedDevice> GetDetectedDevices() const { return detectedDevices_; }
    void SetDetectedDevices(const std::vector<Data::DetectedDevice>& value) { detectedDevices_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Data::DetectedDevice> detectedDevices_;
};

class MessageResponse : public TavroMessage {
public:
    MessageResponse();
    explicit MessageResponse(const Json::Value& message);

    int GetStatus() const { return status_; }
    void SetStatus(int value) { status_ = value; }
    const std::string& GetErrorMessage() const { return errorMessage_; }
    void SetErrorMessage(const std::string& value) { errorMessage_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int status_ = 0;
    std::string errorMessage_;
};

class MatrixListResponse : public TavroMessage {
public:
    MatrixListResponse();
    explicit MatrixListResponse(const Json::Value& message);

    std::vector<Data::MatrixInfo>& GetMatrices() { return matrices_; }
    const std::vector<Data::MatrixInfo>& GetMatrices() const { return matrices_; }
    void SetMatrices(const std::vector<Data::MatrixInfo>& value) { matrices_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Data::MatrixInfo> matrices_;
};

class NetworkAdaptersResponse : public TavroMessage {
public:
    NetworkAdaptersResponse();
    explicit NetworkAdaptersResponse(const Json::Value& message);

    std::string GetSelectedAdapter() const { return selectedAdapter_; }
    void SetSelectedAdapter(const std::string& value) { selectedAdapter_ = value; }
    // Adapter name to IPv4 address text, ordered by name.
    std::map<std::string, std::string>& GetAdapters() { return adapters_; }
    const std::map<std::string, std::string>& GetAdapters() const { return adapters_; }
    void SetAdapters(const std::map<std::string, std::string>& value) { adapters_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string selectedAdapter_;
    std::map<std::string, std::string> adapters_;
};

class SetNetworkAdapter : public TavroMessage {
public:
    SetNetworkAdapter();
    explicit SetNetworkAdapter(const Json::Value& message);

    std::string GetAdapterName() const { return adapterName_; }
    void SetAdapterName(const std::string& value) { adapterName_ = value; }
    std::string GetAdapterIP() const { return adapterIP_; }
    void SetAdapterIP(const std::string& value) { adapterIP_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string adapterName_;
    std::string adapterIP_;
};

// The intercom's name in its forms under "alphas".
class IntercomNameMessage : public TavroMessage {
public:
    AlphaSet& GetAlphas() { return alphas_; }
    const AlphaSet& GetAlphas() const { return alphas_; }
    void SetAlphas(const AlphaSet& value) { alphas_ = value; }

protected:
    using TavroMessage::TavroMessage;
    IntercomNameMessage(int messageType, const AlphaSet& alphas) : TavroMessage(messageType), alphas_(alphas) {}
    void VisitFields(FieldVisitor& v) override;

private:
    AlphaSet alphas_;
};

class IntercomNameResponse : public IntercomNameMessage {
public:
    IntercomNameResponse();
    explicit IntercomNameResponse(const AlphaSet& alphas);
    explicit IntercomNameResponse(const Json::Value& message);
};

class IntercomNameChangeRequest : public IntercomNameMessage {
public:
    IntercomNameChangeRequest();
    explicit IntercomNameChangeRequest(const Json::Value& message);
};

class IntercomNameChangeResponse : public IntercomNameMessage {
public:
    IntercomNameChangeResponse();
    explicit IntercomNameChangeResponse(const AlphaSet& alphas);
    explicit IntercomNameChangeResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int result_ = 5;
};

} // namespace QuenbyMessages
