#include "gateway/comm/authentication_models.h"
#include "gateway/comm/session_model.h"
#include "gateway/comm/subscription.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace ArdoComm;

template <typename T>
std::string textOf(T value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

TEST(SessionModelTest, EachRecordCarriesOneGroup) {
    const SessionModel rights = SessionModel::loginRights(true, false);
    EXPECT_TRUE(rights.isAdmin.isSet() && rights.restrictFileRequired.isSet());
    EXPECT_TRUE(*rights.isAdmin);
    EXPECT_FALSE(*rights.restrictFileRequired);
    EXPECT_FALSE(rights.connectionState.isSet() || rights.authorizationState.isSet());

    const SessionModel state = SessionModel::authorization(SessionModel::AuthorizationState::Complete);
    EXPECT_FALSE(state.connectionState.isSet() || state.isAdmin.isSet() || state.restrictFileRequired.isSet());
    EXPECT_EQ(*state.connectionState, SessionModel::ConnectionState::Uninitialized);
    EXPECT_TRUE(*state.restrictFileRequired);
}

TEST(SessionModelTest, StatesWriteTheirTexts) {
    using C = SessionModel::ConnectionState;
    using A = SessionModel::AuthorizationState;
    const std::pair<C, const char*> connections[] = {{C::Uninitialized, "Uninitialized"},
                                                     {C::Trying, "Trying"},
                                                     {C::Connected, "Connected"},
                                                     {C::Disconnected, "Disconnected"},
                                                     {C::DeviceInStandbyMode, "DeviceInStandbyMode"},
                                                     {C::NoSessionsAvailable, "NoSessionsAvailable"},
                                                     {C::CapabilityConflict, "CapabilityConflict"},
                                                     {static_cast<C>(7), ""},
                                                     {static_cast<C>(-1), ""}};
    for (const auto& [state, text] : connections) {
        EXPECT_EQ(textOf(state), text);
    }
    const std::pair<A, const char*> authorizations[] = {{A::Unknown, "Unknown"},
                                                        {A::Working, "Working"},
                                                        {A::NeedInsecureAuth, "NeedInsecureAuth"},
                                                        {A::NeedSecureAuth, "NeedSecureAuth"},
                                                        {A::InvalidAuth, "InvalidAuth"},
                                                        {A::Complete, "Complete"},
                                                        {static_cast<A>(6), ""}};
    for (const auto& [state, text] : authorizations) {
        EXPECT_EQ(textOf(state), text);
    }
}

TEST(SubscriptionTest, ViewsWriteTheirTexts) {
    EXPECT_EQ(textOf(View::None), "None");
    EXPECT_EQ(textOf(View::PartyLineFileParameters), "PartyLineFileParameters");
    EXPECT_EQ(textOf(View::AllFileParameters), "AllFileParameters");
    EXPECT_EQ(textOf(static_cast<View>(15)), "Undefined");
    EXPECT_EQ(textOf(static_cast<View>(21)), "Undefined");
}

TEST(SubscriptionTest, EqualByViewAndParameterOnly) {
    Subscription first(View::Port, 3);
    Subscription later(View::Port, 3);
    later.created = first.created + 1000;
    later.addReference();
    EXPECT_EQ(first, later);
    EXPECT_FALSE(first == Subscription(View::Port, 4));
    EXPECT_FALSE(first == Subscription(View::IFB, 3));
}

TEST(SubscriptionTest, TextShowsParameterAndCount) {
    struct Case {
        View view;
        std::uint16_t parameter;
        std::int32_t count;
        const char* text;
    };
    for (const Case& c : {Case{View::Port, 12, 0, "Port[12]"}, Case{View::Functions, 0, 2, "Functions(2)"},
                          Case{View::Port, 0, 65535, "Port[0](all)"}, Case{View::Colors, 7, 1, "Colors(1)"},
                          Case{View::AssignmentGroup, 2, -1, "AssignmentGroup[2]"}}) {
        Subscription subscription(c.view, c.parameter);
        subscription.count = c.count;
        EXPECT_EQ(subscription.toString(), c.text);
    }
}

TEST(SecureAuthenticationModelTest, ClientLoginTokenIsReplacedWhole) {
    SecureAuthenticationModel model;
    model.setClientLoginToken(SecretBytes({1, 2, 3, 4, 5}));
    model.generateClientLoginToken();
    EXPECT_EQ(model.clientLoginToken().size(), 24u);
    SecureAuthenticationModel other;
    other.generateClientLoginToken();
    EXPECT_NE(model.clientLoginToken().bytes(), other.clientLoginToken().bytes());
}

TEST(SecureAuthenticationModelTest, SettersCopyAndClearEmpties) {
    SecureAuthenticationModel model;
    model.userName = "op";
    model.setLoginToken(SecretBytes({9, 8, 7}));
    model.setLoginToken(model.loginToken());
    EXPECT_EQ(model.loginToken().bytes(), (std::vector<std::uint8_t>{9, 8, 7}));
    model.setHash(SecretBytes({1}));
    model.generateClientLoginToken();
    model.clear();
    EXPECT_TRUE(model.userName.empty());
    EXPECT_TRUE(model.loginToken().empty() && model.clientLoginToken().empty() && model.hash().empty());
}

} // namespace
