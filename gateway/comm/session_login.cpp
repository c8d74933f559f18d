// The session's login: the probe that tells the login mode, the secure and
// the insecure login with their replies, and the credential setters.

#include "gateway/comm/tessel_session.h"

#include "protocol/messages/login_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/model/comm_log.h"

#include <exception>
#include <utility>

namespace ArdoComm {
namespace {

using Level = Tessel::CommLogLevel;

using namespace Tessel::Message;

constexpr std::uint8_t kInsecureLogin = 1;
constexpr std::uint8_t kSecureLogin = 2;

} // namespace

bool TesselSession::RunLoginStep(QueueLock& queue, std::unique_lock<std::mutex>& state, Clock::time_point deadline) {
    const auto head = [this](MessagePtr message) { EnqueueFront(std::move(message), false, false); };
    switch (loginState_.load()) {
    case LoginState::Complete:
        if (applyRequested_.load() && !pausing_.load()) {
            StartApplyLocked();
            return false;
        }
        if (const bool refresh = std::exchange(refreshViews_, false); refresh) {
            state.unlock();
            RefreshViews();
        } else {
            state.unlock();
        }
        return RunConnectedStep(queue, deadline);
    case LoginState::RequestLoginToken:
        if (const std::string name = credentials_.secureAuthentication().userName; !name.empty()) {
            SetLoginState(LoginState::AwaitingLoginToken);
            auto request = std::make_unique<LoginLogout>();
            request->SetOperation(LoginLogout::GetToken);
            request->SetSecure(true);
            request->SetUserName(name);
            head(std::move(request));
            return SendNextMessage();
        }
        break;
    case LoginState::AwaitingLoginToken: SetLoginState(LoginState::RequestLoginToken); return false;
    case LoginState::RequestSecureAuthentication: {
        const SecureAuthenticationModel secure = credentials_.secureAuthentication();
        auto login = std::make_unique<LoginLogout>();
        login->SetOperation(LoginLogout::Login);
        login->SetSecure(true);
        login->SetUserName(secure.userName);
        login->SetLoginToken(secure.loginToken());
        login->SetClientLoginToken(secure.clientLoginToken());
        login->SetPasswordHash(secure.hash());
        head(std::move(login));
        SetLoginState(LoginState::AwaitingLoginResult);
        return SendNextMessage();
    }
    case LoginState::RequestInsecureAuthentication:
        if (std::string name = credentials_.loginText(); !name.empty()) {
            SetLoginState(LoginState::AwaitingLoginResult);
            auto login = std::make_unique<LoginLogout>();
            login->SetOperation(LoginLogout::Login);
            login->SetSecure(false);
            login->SetUserName(std::move(name));
            login->SetPassword(credentials_.login());
            head(std::move(login));
            return SendNextMessage();
        }
        break;
    case LoginState::AwaitingLoginResult: SetLoginState(LoginState::Unknown); return false;
    default: break;
    }
    // Waiting for the probe's answer or for the user's credentials: the
    // keep-alive goes on, so the link stays up however long that takes.
    state.unlock();
    QueueKeepAlive(queue, deadline);
    if (running_.load()) {
        SendNextMessage();
    }
    return true;
}

void TesselSession::StartApplyLocked() {
    applyRequested_ = false;
    const bool redo = !applyBatch_.empty();
    if (!redo && !intercom_.HasPendingChanges()) {
        return;
    }
    if (!redo) {
        applyBatchReplicates_ = intercom_.NeedsReplication();
    }
    SetState(SessionState::RequestExclusiveControl, false);
}

bool TesselSession::ApplyPendingChanges() {
    // The worker starts the sequence once the session is connected and
    // logged in, and after a running apply has ended. A batch the frame
    // refused is still pending and goes again.
    {
        std::lock_guard state(stateLock_);
        if (!intercom_.HasPendingChanges() && applyBatch_.empty()) {
            Log(Level::Information, "ApplyPendingChanges: No pending changes - ignoring");
            return false;
        }
        applyRequested_ = true;
    }
    WakeWorker(true);
    return true;
}

void TesselSession::DiscardRefusedChanges() {
    {
        std::lock_guard state(stateLock_);
        if (applyRequested_.load() || isApplyState(state_.load())) {
            return;
        }
        applyBatch_.clear();
    }
    // No build starts meanwhile: an apply is asked for on this thread, or while one runs.
    intercom_.DiscardBuiltChanges();
}

bool TesselSession::WithdrawApply() {
    {
        std::lock_guard state(stateLock_);
        if (isApplyState(state_.load())) {
            return false;
        }
        if (applyRequested_.load() || !applyBatch_.empty()) {
            Log(Level::Warning, "WithdrawApply: the apply waiting for the frame is taken back with its changes");
        }
        applyRequested_ = false;
        applyBatch_.clear();
    }
    // No apply starts meanwhile: one is asked for on this thread only.
    intercom_.DiscardAllChanges();
    return true;
}

void TesselSession::ProcessExclusiveControlClear(const ExclusiveControlClear& reply) {
    bool closed = false;
    bool refused = false;
    {
        std::lock_guard state(stateLock_);
        const LoginState login = loginState_.load();
        if (login != LoginState::Unknown) {
            // The release that closes an apply sequence.
            const SessionState current = state_.load();
            if (current == SessionState::AwaitingControlCleared || current == SessionState::ClearExclusiveControl) {
                refused = std::exchange(applyRefused_, false);
                if (!refused) {
                    applyBatch_.clear(); // else kept: the refused changes stay pending
                }
                SetState(SessionState::Connected, false);
                closed = true;
            }
        } else if (reply.nakFlag()) {
            if (!reply.authFlag()) {
                SetLoginState(LoginState::Complete);
            } else {
                switch (intercom_.Configuration().Capabilities().SecureLoginFlag()) {
                case kSecureLogin:
                    SetLoginState(credentials_.secureAuthentication().userName.empty() ? LoginState::NeedSecureAuth
                                                                                       : LoginState::RequestLoginToken);
                    break;
                case kInsecureLogin:
                    SetLoginState(credentials_.loginText().empty() ? LoginState::NeedInsecureAuth
                                                                   : LoginState::RequestInsecureAuthentication);
                    break;
                default:
                    // The identification has not told the mode yet: never guess the insecure one.
                    Log(Level::Information, "Login required, mode not known yet: probing again");
                    break;
                }
            }
        }
    }
    if (!closed) {
        return;
    }
    if (!refused) {
        EnqueueFront(intercom_.TakeFollowUpMessages(), true, true);
    }
    FlushPublications();
    try {
        applyFinishedEvent_.Emit(refused ? ApplyOutcome::Refused : ApplyOutcome::Applied);
    } catch (const std::exception& e) {
        Log(Level::Error, std::string("apply outcome subscriber failed: ") + e.what());
    } catch (...) {
        Log(Level::Error, "apply outcome subscriber failed");
    }
}

void TesselSession::ProcessLoginLogout(const LoginLogout& reply) {
    if (reply.GetOperation() == LoginLogout::GetToken) {
        SecureAuthenticationModel request;
        {
            std::lock_guard state(stateLock_);
            if (intercom_.Configuration().Capabilities().SecureLoginFlag() != kSecureLogin) {
                return;
            }
            Tessel::commLog(Level::Debug, "LoginToken acquired, requesting auth parameters");
            SecureAuthenticationModel secure = credentials_.secureAuthentication();
            secure.setLoginToken(reply.GetLoginToken());
            secure.setClientLoginToken({});
            secure.setHash({});
            credentials_.setSecureAuthentication(secure);
            SetLoginState(LoginState::AwaitingHash);
            request.userName = secure.userName;
            request.setLoginToken(reply.GetLoginToken());
        }
        FlushPublications();
        try {
            passwordHashNeededEvent_.Emit(request);
        } catch (const std::exception& e) {
            Log(Level::Error, std::string("password hash subscriber failed: ") + e.what());
        } catch (...) {
            Log(Level::Error, "password hash subscriber failed");
        }
        return;
    }
    if (reply.GetOperation() != LoginLogout::Login) {
        return;
    }
    std::lock_guard state(stateLock_);
    if (reply.IsSuccess()) {
        credentials_.setLoginRights(reply.IsAdmin() ? 1 : 0, reply.IsRestrictFileRequired() ? 1 : 0);
        publications_.push_back(SessionModel::loginRights(reply.IsAdmin(), reply.IsRestrictFileRequired()));
        SetLoginState(LoginState::Complete);
    } else {
        credentials_.clearLogin();
        SetLoginState(LoginState::InvalidAuth);
    }
}

void TesselSession::SetUsername(const std::string& name) {
    {
        std::lock_guard state(stateLock_);
        SecureAuthenticationModel secure = credentials_.secureAuthentication();
        secure.userName = name;
        credentials_.setSecureAuthentication(secure);
        const LoginState login = loginState_.load();
        if ((login == LoginState::NeedSecureAuth || login == LoginState::InvalidAuth) &&
            intercom_.Configuration().Capabilities().SecureLoginFlag() == kSecureLogin) {
            SetLoginState(LoginState::RequestLoginToken);
        }
    }
    WakeWorker(true);
    FlushPublications();
}

void TesselSession::SetInsecureCredentials(const InsecureAuthenticationModel& credentials) {
    {
        std::lock_guard state(stateLock_);
        credentials_.setLogin(credentials.userName, credentials.password);
        const LoginState login = loginState_.load();
        if ((login == LoginState::NeedInsecureAuth || login == LoginState::InvalidAuth) &&
            intercom_.Configuration().Capabilities().SecureLoginFlag() == kInsecureLogin) {
            SetLoginState(LoginState::RequestInsecureAuthentication);
        }
    }
    WakeWorker(true);
    FlushPublications();
}

void TesselSession::SetSecureSessionParameters(const SecureAuthenticationModel& parameters) {
    {
        std::lock_guard state(stateLock_);
        SecureAuthenticationModel stored = credentials_.secureAuthentication();
        if (stored.userName.empty() || stored.userName != parameters.userName ||
            stored.loginToken().bytes() != parameters.loginToken().bytes()) {
            Log(Level::Warning, "SetSecureSessionParameters: Username/LoginToken does not match. Ignoring!");
            return;
        }
        stored.setClientLoginToken(parameters.clientLoginToken());
        stored.setHash(parameters.hash());
        credentials_.setSecureAuthentication(stored);
        const LoginState login = loginState_.load();
        if (login == LoginState::AwaitingHash || login == LoginState::InvalidAuth) {
            Log(Level::Debug,
                "SetSecureSessionParameters: Setting AuthState=RequestSecureAuthentication to send LoginLogout");
            SetLoginState(LoginState::RequestSecureAuthentication);
        }
    }
    WakeWorker(true);
    FlushPublications();
}

} // namespace ArdoComm
