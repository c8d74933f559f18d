#include "gateway/service/request_routing.h"

#include <Poco/Logger.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/file_messages.h"
#include "api/firmware_messages.h"
#include "api/frame_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "common/thread_check.h"
#include "gateway/model/wait_probe.h"
#include "gateway/service/gateway_core.h"
#include "gateway/service/log_texts.h"
#include "gateway/service/network_utilities.h"
#include "gateway/service/request_log_entries.h"
#include "gateway/service/request_timer.h"
#include "gateway/sessions/gateway_constants.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

namespace QM = QuenbyMessages;
using QM::TavroMessage;
using Type = QM::MessageType;

// A row's kind: how it is timed and where its waits may park. Untimed
// rows are the session's own steps. A timed row either changes the intercom
// or the session, so its waits park only where nothing is changed yet or
// what it changed is kept for its next run (Model::ParkingPoint,
// Model::WaitProbe::keep), or it only reads: its waits park it anywhere, and
// it runs again from the start.
enum class Kind { Untimed, Changes, Reads };
constexpr Kind kUntimed = Kind::Untimed;
constexpr Kind kChanges = Kind::Changes;
constexpr Kind kReads = Kind::Reads;

// The settings value a row hands its operation, copied at registration.
enum class Setting { None, Timeout, MaximumFileSize };
// What a row does on the server thread before the hand-over.
enum class CancelStep { None, Disconnect, CancelOperation };

// One request being handled on the worker.
struct Handling {
    GatewayCore& core;
    const ConnectionHandle connection;
    const TavroMessage& message;
    const int setting;
    RequestTimer timer;
    // Whether its lines are written, or folded past its client's rate.
    const bool logged;
    // Runs after the first: a parked request runs again from the start.
    bool ranBefore = false;
};

// What a row's operation is given.
template <class Message>
struct Call {
    GatewayCore& core;
    const ConnectionHandle& connection;
    const Message& request;
    QuenbyClient* session; // none for the rows that look no session up
    int setting;
};

struct Route {
    Type type;
    Kind kind;
    Setting setting;
    CancelStep cancel;
    std::function<void(Handling&)> body;

    bool timed() const { return kind != Kind::Untimed; }
};

// ---- the bodies ------------------------------------------------------------------------------------------

template <class Message>
const Message* As(const TavroMessage& message) {
    if constexpr (std::is_same_v<Message, TavroMessage>) {
        return &message;
    } else {
        return dynamic_cast<const Message*>(&message);
    }
}

enum class Lookup { Session, None };
// How the answer is logged: the "Sending" line with the answer's keys, no
// line, the import's own "Sending" line, or the export's second
// "Processing" line with its result.
enum class Answer { Logged, Unlogged, ViaImport, ExportResult };

// What a row does once its answer is sent; most rows do nothing.
struct NoFollowUp {
    template <class AnyCall>
    void operator()(const AnyCall&) const {}
};

// The common body: the "Processing" line, the session, the row's
// operation, and the answer with its "Sending" line. An operation that
// gives nothing (or returns void) ends the request silently.
template <class Message, Lookup lookup = Lookup::Session, Answer answer = Answer::Logged, class Operation,
          class FollowUp = NoFollowUp>
std::function<void(Handling&)> Body(Operation operation, FollowUp followUp = {}) {
    return [operation, followUp](Handling& handling) {
        ARDO_ASSERT_THREAD(handling.core.IsOnWorkerOrIdle(), "worker");
        const Message* request = As<Message>(handling.message);
        if (request == nullptr) {
            handling.core.Log().error(std::string("Request of an unexpected class: ") +
                                      MessageTypeName(handling.message.GetMessageType()));
            return;
        }
        // A peer that sent a thousand requests and left costs neither their
        // work nor their log lines.
        if (handling.core.IsClosing(handling.connection)) return;
        if (!std::exchange(handling.ranBefore, true)) {
            handling.timer.LogProcessing(handling.message.GetMessageType(), ProcessingEntries(*request));
        }
        std::shared_ptr<QuenbyClient> session;
        if constexpr (lookup == Lookup::Session) {
            session = handling.core.FindSession(handling.connection);
            if (!session) return;
        }
        const Call<Message> call{handling.core, handling.connection, *request, session.get(), handling.setting};
        if constexpr (std::is_void_v<decltype(operation(call))>) {
            operation(call);
            static_cast<void>(followUp); // an operation that answers nothing has nothing to follow
        } else {
            auto response = operation(call);
            if (!response) return;
            if constexpr (answer == Answer::Logged) {
                handling.timer.LogSending(response->GetMessageType(), SendingEntries(*response));
            } else if constexpr (answer == Answer::ViaImport) {
                handling.core.Log().information(std::string("  Sending ") +
                                                MessageTypeName(response->GetMessageType()) +
                                                " (via ImportExcelRequest)" + handling.timer.ElapsedText());
            } else if constexpr (answer == Answer::ExportResult) {
                handling.timer.LogProcessing(handling.message.GetMessageType(),
                                             {LogEntry("Result", ExportResultName(response->GetResult()))});
            }
            handling.core.SendMessage(handling.connection, *response);
            followUp(call);
        }
    };
}

// The "maximumFileSize" setting; a negative one lets nothing through.
template <class Message>
std::uint64_t FileSizeLimit(const Call<Message>& call) {
    return call.setting > 0 ? static_cast<std::uint64_t>(call.setting) : 0;
}

template <class Message, Lookup lookup = Lookup::Session, Answer answer = Answer::Logged, class Operation,
          class FollowUp = NoFollowUp>
Route Row(Type type, Kind kind, Operation operation, Setting setting = Setting::None,
          CancelStep cancel = CancelStep::None, FollowUp followUp = {}) {
    return Route{type, kind, setting, cancel, Body<Message, lookup, answer>(std::move(operation), std::move(followUp))};
}

// The routing table: one row per request type.
const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = [] {
        std::vector<Route> table;
        auto add = [&](Route route) { table.push_back(std::move(route)); };

        add(Row<TavroMessage, Lookup::None, Answer::Unlogged>(Type::NetworkAdaptersRequest, kUntimed, [](const auto&) {
            auto response = std::make_unique<QM::NetworkAdaptersResponse>();
            response->SetAdapters(NetworkUtilities::GetNetworkAdapters());
            return response;
        }));
        add(Row<QM::SetNetworkAdapter, Lookup::None>(Type::SetNetworkAdapter, kUntimed, [](const auto&) {}));
        add(Row<TavroMessage>(Type::IntercomQueryStart, kUntimed, [](const auto& call) {
            call.session->SetQuerying(true);
            call.core.GetDiscovery().Start();
        }));
        add(Row<TavroMessage>(Type::IntercomQueryStop, kUntimed, [](const auto& call) {
            call.session->SetQuerying(false);
            call.core.StopDiscoveryIfUnused();
        }));
        add(Row<TavroMessage>(Type::UndoRequest, kChanges,
                              [](const auto& call) { return call.session->GetChangeHandler().Undo(); }));
        add(Row<TavroMessage>(Type::RedoRequest, kChanges,
                              [](const auto& call) { return call.session->GetChangeHandler().Redo(); }));
        add(Row<TavroMessage>(Type::PreviewChanges, kReads,
                              [](const auto& call) { return call.session->GetChangeHandler().PreviewChanges(); }));
        add(Row<QM::ChangeRequest>(Type::ChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetChangeHandler().ProcessChangeRequest(call.request);
        }));
        add(Row<QM::SetIntercomRequest, Lookup::None>(Type::SetIntercomRequest, kUntimed, [](const auto& call) {
            call.core.SetIntercom(call.connection, call.request);
        }));
        add(Row<QM::SetUsernameAuthorizationRequest>(
            Type::SetUsernameAuthorizationRequest, kUntimed,
            [](const auto& call) { call.session->ProcessSetUsername(call.request.GetUsername()); }));
        add(Row<QM::LoginRequest>(Type::LoginRequest, kUntimed,
                                  [](const auto& call) { call.session->ProcessLogin(call.request); }));
        add(Row<TavroMessage>(
            Type::DisconnectIntercom, kUntimed,
            [](const auto& call) {
                call.session->SetClient(nullptr);
                call.core.Log().information("Finished setting intercom to null");
            },
            Setting::None, CancelStep::Disconnect));
        add(Row<TavroMessage, Lookup::None, Answer::Unlogged>(
            Type::RequestEndpointInformation, kUntimed, [](const auto&) {
                auto response = std::make_unique<QM::EndpointInformationResponse>();
                response->SetApplicationVersion(ApplicationVersion);
                return response;
            }));
        add(Row<TavroMessage>(Type::MatrixListRequest, kReads, [](const auto& call) {
            return call.session->GetMatrixListHandler().ProcessMatrixListRequest();
        }));
        add(Row<TavroMessage>(Type::ConfigurationRequest, kReads, [](const auto& call) {
            return call.session->GetConfigurationHandler().ProcessConfigurationRequest();
        }));
        add(Row<QM::ConfigurationChangeRequest>(Type::ConfigurationChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetConfigurationHandler().ProcessConfigurationChangeRequest(call.request);
        }));
        add(Row<TavroMessage>(Type::IntercomNameRequest, kReads, [](const auto& call) {
            return call.session->GetIntercomNameHandler().ProcessIntercomNameRequest();
        }));
        add(Row<QM::IntercomNameChangeRequest>(Type::IntercomNameChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetIntercomNameHandler().ProcessIntercomNameChange(call.request);
        }));
        add(Row<TavroMessage>(Type::PortAllocationRequest, kReads, [](const auto& call) {
            return call.session->GetPortAllocationHandler().ProcessPortAllocationRequest();
        }));
        add(Row<QM::PortAllocationChangeRequest>(Type::PortAllocationChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetPortAllocationHandler().ProcessPortAllocationChange(call.request);
        }));
        add(Row<TavroMessage>(Type::FrameMappingRequest, kReads, [](const auto& call) {
            return call.session->GetFrameMappingHandler().ProcessFrameMappingRequest();
        }));
        add(Row<QM::FrameMappingChangeRequest>(Type::FrameMappingChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetFrameMappingHandler().ProcessFrameMappingChangeRequest(call.request);
        }));
        add(Row<QM::IFBRequest>(Type::IFBRequest, kReads, [](const auto& call) {
            return call.session->GetIFBHandler().ProcessIFBRequest(call.request);
        }));
        add(Row<QM::IFBChangeRequest>(Type::IFBChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetIFBHandler().ProcessIFBChange(call.request);
        }));
        add(Row<QM::IFBSpecialListRequest>(Type::IFBSLRequest, kReads, [](const auto& call) {
            return call.session->GetIFBSpecialListHandler().ProcessIFBSpecialListRequest(call.request);
        }));
        add(Row<QM::IFBSpecialListChangeRequest>(Type::IFBSLChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetIFBSpecialListHandler().ProcessIFBSpecialListChange(call.request);
        }));
        add(Row<QM::SpecialListRequest>(Type::SLRequest, kReads, [](const auto& call) {
            return call.session->GetSpecialListHandler().ProcessSpecialListRequest(call.request);
        }));
        add(Row<QM::SpecialListChangeRequest>(Type::SLChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetSpecialListHandler().ProcessSpecialListChange(call.request);
        }));
        add(Row<QM::OpenFileRequest>(
            Type::OpenFileRequest, kChanges,
            [](const auto& call) {
                return call.session->GetFileHandler().ProcessOpenFileRequest(call.request, FileSizeLimit(call));
            },
            Setting::MaximumFileSize));
        // A save changes nothing; it tells the desktop once that it has begun
        // (a step a run after a park skips).
        add(Row<QM::SaveFileRequest>(Type::SaveFileRequest, kReads, [](const auto& call) {
            return call.session->GetFileHandler().ProcessSaveFileRequest(call.request);
        }));
        add(Row<QM::MergeConfigurationFileRequest>(
            Type::MergeConfigurationFileRequest, kChanges,
            [](const auto& call) {
                return call.session->GetFileHandler().ProcessMergeConfigurationFileRequest(call.request,
                                                                                           FileSizeLimit(call));
            },
            Setting::MaximumFileSize));
        add(Row<QM::PortRequest>(Type::PortRequest, kReads, [](const auto& call) {
            return call.session->GetKeyHandler().ProcessPortRequest(call.request);
        }));
        add(Row<QM::PortChangeRequest>(Type::PortChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetKeyHandler().ProcessPortChange(call.request);
        }));
        add(Row<QM::SetupPageRequest>(Type::SetupPageRequest, kReads, [](const auto& call) {
            return call.session->GetKeyHandler().ProcessSetupPageRequest(call.request);
        }));
        add(Row<QM::KeyChangeRequest>(Type::KeyChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetKeyHandler().ProcessKeyChange(call.request);
        }));
        add(Row<QM::KeyPanelRequest>(Type::KeyPanelRequest, kReads, [](const auto& call) {
            return call.session->GetKeyHandler().ProcessKeyPanelRequest(call.request);
        }));
        add(Row<QM::KeyActivityChangeRequest>(Type::KeyActivityChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetKeyHandler().ProcessKeyActivityChange(call.request);
        }));
        add(Row<TavroMessage>(Type::KeyPanelFirmwareRequest, kReads, [](const auto& call) {
            return call.session->GetPortStatusHandler().ProcessKeyPanelFirmwareRequest();
        }));
        add(Row<QM::PartyLineRequest>(Type::PartyLineRequest, kReads, [](const auto& call) {
            return call.session->GetPartyLineHandler().ProcessPartyLineRequest(call.request);
        }));
        add(Row<QM::PartyLineChangeRequest>(Type::PartyLineChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetPartyLineHandler().ProcessPartyLineChange(call.request);
        }));
        add(Row<QM::AssignmentGroupRequest>(Type::AssignmentGroupRequest, kReads, [](const auto& call) {
            return call.session->GetAssignmentGroupHandler().ProcessAssignmentGroupRequest(call.request);
        }));
        add(Row<QM::AssignmentGroupChangeRequest>(Type::AssignmentGroupChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetAssignmentGroupHandler().ProcessAssignmentGroupChange(call.request);
        }));
        add(Row<TavroMessage>(Type::ColorsRequest, kReads,
                              [](const auto& call) { return call.session->GetColorHandler().ProcessColorsRequest(); }));
        add(Row<TavroMessage>(
            Type::ResourceListRequest, kReads,
            [](const auto& call) { return call.session->GetResourceHandler().ProcessResourceList(call.setting); },
            Setting::Timeout, CancelStep::None,
            // The names' descriptions follow the list the desktop now holds.
            [](const auto& call) { call.session->SubscribeDescriptions(); }));
        add(Row<QM::ResourceChangeRequest>(Type::ResourceChangeRequest, kChanges, [](const auto& call) {
            return call.session->GetResourceHandler().ProcessResourceChange(call.request);
        }));
        add(Row<QM::ResourceResetRequest>(Type::ResourceResetRequest, kChanges, [](const auto& call) {
            return call.session->GetResourceHandler().ProcessResourceReset(call.request);
        }));
        add(Row<QM::DuplicateAlphaCheckRequest>(Type::DuplicateAlphaCheckRequest, kReads, [](const auto& call) {
            return call.session->GetResourceHandler().ProcessDuplicateAlphaCheck(call.request);
        }));
        add(Row<QM::ImportExcelRequest, Lookup::Session, Answer::ViaImport>(
            Type::ImportExcelRequest, kChanges,
            [](const auto& call) {
                return call.session->GetResourceHandler().ProcessImportExcel(call.request, FileSizeLimit(call));
            },
            Setting::MaximumFileSize));
        add(Row<TavroMessage, Lookup::Session, Answer::ExportResult>(
            Type::ExportExcelRequest, kReads,
            [](const auto& call) { return call.session->GetResourceHandler().ProcessExportExcel(call.setting); },
            Setting::Timeout));
        add(Row<QM::UnsubscribeRequest>(Type::UnsubscribeRequest, kUntimed, [](const auto& call) {
            call.session->GetSubscriptionHandler().ProcessUnsubscribeRequest(call.request);
        }));
        // The cancel happened on the server thread; the worker re-arms the
        // session's waits once every request queued before it has run.
        add(Route{Type::CancelOperation, kUntimed, Setting::None, CancelStep::CancelOperation,
                  [](Handling& handling) { handling.core.CompleteCancelOperation(handling.connection); }});
        return table;
    }();
    return routes;
}

Model::WaitProbe::Scope WaitScope(Kind kind) {
    return kind == Kind::Reads ? Model::WaitProbe::Scope::Anywhere : Model::WaitProbe::Scope::AtParkingPoints;
}

int SettingValue(Setting setting, const VizedoSettings& settings) {
    switch (setting) {
    case Setting::Timeout: return settings.GetTimeout();
    case Setting::MaximumFileSize: return settings.GetMaximumFileSize();
    case Setting::None: break;
    }
    return 0;
}

// Whether this request's lines are written, or folded past its client's rate.
bool Admitted(GatewayCore& core, const Route& route, const ConnectionHandle& connection) {
    return core.RequestLines().Admit(connection, QM::ToInt(route.type), RequestLogFolding::Clock::now());
}

// On the worker: the request, run (and run again after a park) with its
// lines written or folded.
void Handle(GatewayCore& core, const Route& route, int setting, Model::WaitProbe::Scope scope,
            const ConnectionHandle& connection, const std::shared_ptr<TavroMessage>& message) {
    auto handling = std::make_shared<Handling>(Handling{core, connection, *message, setting,
                                                        RequestTimer(core.Log(), route.timed()),
                                                        Admitted(core, route, connection)});
    core.RunRequest(connection, scope, [&core, &route, handling, message] {
        const RequestLogFolding::Scope folding(core.RequestLines(), handling->connection, handling->logged);
        route.body(*handling);
    });
}

// On the server thread: wakes a request of this connection that waits for
// the intercom's data, so the worker is free for what follows.
void CancelWaits(GatewayCore& core, const Route& route, const ConnectionHandle& connection) {
    const auto token = core.FindCancelToken(connection);
    if (!token) return;
    const RequestLogFolding::Scope folding(core.RequestLines(), connection, Admitted(core, route, connection));
    core.Log().information(std::string("Processing ") + MessageTypeName(QM::ToInt(route.type)) +
                           ": Cancelling active requests....");
    if (route.cancel == CancelStep::CancelOperation) {
        token->CancelQueuedRequests();
        token->CancelRequests();
    } else {
        // The client is going away: a wait for its first data ends too.
        token->CancelAll();
    }
}

} // namespace

void RegisterRequestHandlers(GatewayCore& core) {
    const VizedoSettings& settings = core.GetSettings();
    for (const Route& route : Routes()) {
        const int setting = SettingValue(route.setting, settings);
        const Model::WaitProbe::Scope scope = WaitScope(route.kind);
        core.GetServer().RegisterHandler(
            QM::ToInt(route.type), [&core, &route, setting, scope](const ConnectionHandle& connection,
                                                                   const std::shared_ptr<TavroMessage>& message) {
                try {
                    if (route.cancel != CancelStep::None) CancelWaits(core, route, connection);
                    core.Post(connection, [&core, &route, setting, scope, connection, message] {
                        Handle(core, route, setting, scope, connection, message);
                    });
                } catch (const std::exception& error) {
                    core.Log().error(std::string("Request hand-over failed: ") + error.what());
                }
            });
    }
}

} // namespace ArdoVizedo
