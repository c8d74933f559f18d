#pragma once
// Choosing an intercom, logging in to it, its state, the gateway's versions
// and the end of a view's subscription.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/intercom_info.h"
#include "api/tavro_message.h"

namespace QuenbyMessages {

// The API version of this library, reported by EndpointInformationResponse.
inline constexpr const char* ApiVersion = "0.86.14";

class UnsubscribeRequest : public TavroMessage {
public:
    UnsubscribeRequest(int index, int type);
    explicit UnsubscribeRequest(const Json::Value& message);

    int GetIndex() const { return index_; }
    void SetIndex(int value) { index_ = value; }
    int GetType() const { return type_; }
    void SetType(int value) { type_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int index_ = -1;
    int type_ = 255;
};

class SetIntercomRequest : public TavroMessage {
public:
    SetIntercomRequest();
    explicit SetIntercomRequest(const Json::Value& message);

    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(const std::string& value) { intercomIP_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string intercomIP_;
};

class SetIntercomResponse : public TavroMessage {
public:
    SetIntercomResponse();
    explicit SetIntercomResponse(const Json::Value& message);

    int GetStatus() const { return status_; }
    void SetStatus(int value) { status_ = value; }
    Data::IntercomInfo& GetData() { return data_; }
    const Data::IntercomInfo& GetData() const { return data_; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int status_ = 0;
    Data::IntercomInfo data_;
};

class IntercomStatusChanged : public TavroMessage {
public:
    IntercomStatusChanged();
    explicit IntercomStatusChanged(const Json::Value& message);

    int GetStatus() const { return status_; }
    void SetStatus(int value) { status_ = value; }
    bool GetConfigStructureChanged() const { return configStructureChanged_; }
    void SetConfigStructureChanged(bool value) { configStructureChanged_ = value; }
    bool GetCapabilitiesChanged() const { return capabilitiesChanged_; }
    void SetCapabilitiesChanged(bool value) { capabilitiesChanged_ = value; }
    bool GetPendingChangesPresent() const { return pendingChangesPresent_; }
    void SetPendingChangesPresent(bool value) { pendingChangesPresent_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int status_ = 0;
    bool configStructureChanged_ = false;
    bool capabilitiesChanged_ = false;
    bool pendingChangesPresent_ = false;
};

class SetUsernameAuthorizationRequest : public TavroMessage {
public:
    SetUsernameAuthorizationRequest();
    explicit SetUsernameAuthorizationRequest(const Json::Value& message);

    std::string GetUsername() const { return username_; }
    void SetUsername(const std::string& value) { username_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string username_;
};

class SetUsernameAuthorizationResponse : public TavroMessage {
public:
    SetUsernameAuthorizationResponse();
    explicit SetUsernameAuthorizationResponse(const Json::Value& message);
    ~SetUsernameAuthorizationResponse() override;
    bool CarriesSecrets() const override { return true; }

    std::string GetUsername() const { return username_; }
    void SetUsername(const std::string& value) { username_ = value; }
    std::string GetToken() const { return token_; }
    void SetToken(const std::string& text) { token_ = text; }
    void SetToken(const std::vector<std::uint8_t>& bytes);
    std::string GetClientLoginToken() const { return clientLoginToken_; }
    void SetClientLoginToken(const std::string& text) { clientLoginToken_ = text; }
    void SetClientLoginToken(const std::vector<std::uint8_t>& bytes);
    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(const std::string& value) { intercomIP_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string token_;
    std::string clientLoginToken_;
    std::string username_;
    std::string intercomIP_;
};

class LoginRequest : public TavroMessage {
public:
    explicit LoginRequest(bool isSecure);
    explicit LoginRequest(const Json::Value& message);
    ~LoginRequest() override;
    bool CarriesSecrets() const override { return true; }

    bool GetIsSecure() const { return isSecure_; }
    void SetIsSecure(bool value) { isSecure_ = value; }
    std::string GetUsername() const { return username_; }
    void SetUsername(const std::string& value) { username_ = value; }
    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(const std::string& value) { intercomIP_ = value; }
    std::string GetPassword() const { return password_; }
    // The password text decoded; no bytes when it is not valid Base64.
    std::vector<std::uint8_t> GetPasswordBytes() const;

    // Insecure path: the password, ended by a 0 byte and filled with random
    // bytes to 80, XORed with the 4-byte scramble key (least significant
    // byte first). The key is the desktop's setting. No effect on a secure request.
    void SetPassword(std::string_view password, std::uint32_t scrambleKey);
    // Secure path: SHA-1 over user name, client login token, password and
    // login token (the tokens as received, Base64). No effect on an insecure request.
    void SetSecurePassword(std::string_view username, std::string_view token, std::string_view clientLoginToken,
                           std::string_view password);

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string username_;
    std::string password_;
    std::string intercomIP_;
    bool isSecure_ = false;
};

class LoginResponse : public TavroMessage {
public:
    LoginResponse();
    explicit LoginResponse(const Json::Value& message);

    int GetLoginStatus() const { return loginStatus_; }
    void SetLoginStatus(int value) { loginStatus_ = value; }
    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(const std::string& value) { intercomIP_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int loginStatus_ = 0;
    std::string intercomIP_;
};

class EndpointInformationResponse : public TavroMessage {
public:
    EndpointInformationResponse();
    explicit EndpointInformationResponse(const Json::Value& message);

    const std::string& GetApplicationVersion() const { return applicationVersion_; }
    void SetApplicationVersion(const std::string& value) { applicationVersion_ = value; }
    const std::string& GetQuenbyAPIVersion() const { return quenbyAPIVersion_; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    std::string applicationVersion_;
    std::string quenbyAPIVersion_ = ApiVersion;
};

} // namespace QuenbyMessages
