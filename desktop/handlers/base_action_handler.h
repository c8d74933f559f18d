#pragma once
// What every handler of the program is built from: the references it works
// through, copied once from the dependencies and never changed. The
// dispatcher is in the dependencies but no handler keeps it.
//
// Threads: the main thread only, like the dispatcher that calls handlers.

namespace dravikclient {
class ActionDispatcher;
class EntityContext;
} // namespace dravikclient

namespace tavro_desktopclient {

class ApplicationSettingsService;
class QuenbyApiClient;
class TranslationService;
class UserDataService;
class WorkspaceLayoutService;

struct HandlerDependencies {
    dravikclient::EntityContext* entityContext = nullptr;
    dravikclient::ActionDispatcher* dispatcher = nullptr;
    QuenbyApiClient* apiClient = nullptr;
    TranslationService* translationService = nullptr;
    ApplicationSettingsService* settingsService = nullptr;
    UserDataService* userDataService = nullptr;
    WorkspaceLayoutService* workspaceLayoutService = nullptr;
};

class BaseActionHandler {
public:
    explicit BaseActionHandler(const HandlerDependencies& dependencies)
        : entityContext_(dependencies.entityContext), apiClient_(dependencies.apiClient),
          translationService_(dependencies.translationService), settingsService_(dependencies.settingsService),
          userDataService_(dependencies.userDataService), workspaceLayoutService_(dependencies.workspaceLayoutService) {
    }
    virtual ~BaseActionHandler() = default;
    BaseActionHandler(const BaseActionHandler&) = delete;
    BaseActionHandler& operator=(const BaseActionHandler&) = delete;

protected:
    dravikclient::EntityContext* entityContext() const { return entityContext_; }
    QuenbyApiClient* apiClient() const { return apiClient_; }
    TranslationService* translationService() const { return translationService_; }
    ApplicationSettingsService* settingsService() const { return settingsService_; }
    UserDataService* userDataService() const { return userDataService_; }
    WorkspaceLayoutService* workspaceLayoutService() const { return workspaceLayoutService_; }

private:
    dravikclient::EntityContext* const entityContext_;
    QuenbyApiClient* const apiClient_;
    TranslationService* const translationService_;
    ApplicationSettingsService* const settingsService_;
    UserDataService* const userDataService_;
    WorkspaceLayoutService* const workspaceLayoutService_;
};

} // namespace tavro_desktopclient
