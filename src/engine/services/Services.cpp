#include "engine/services/Services.h"

#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/MainThread.h"
#include "engine/services/Preferences.h"

namespace Engine {
namespace {

std::unique_ptr<GameServicesClient>& installedClient() {
    static std::unique_ptr<GameServicesClient> client;
    return client;
}

std::unique_ptr<AnalyticsService>& installedAnalytics() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}

} // namespace

GameServicesClient& GameServices::client() {
    auto& client = installedClient();
    if (client == nullptr) {
        client = std::make_unique<LocalGameServicesClient>();
    }
    return *client;
}

void GameServices::SetClient(std::unique_ptr<GameServicesClient> client) {
    installedClient() = std::move(client);
}

void Analytics::SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (enabled()) {
        service().SendEvent(name, parameters);
    }
}

bool Analytics::enabled() {
    return Preferences::GetInt(enabledKey, 1) != 0;
}

void Analytics::SetEnabled(bool enabled) {
    Preferences::SetInt(enabledKey, enabled ? 1 : 0);
    Preferences::Flush();
}

AnalyticsService& Analytics::service() {
    auto& service = installedAnalytics();
    if (service == nullptr) {
        service = std::make_unique<LocalAnalyticsService>();
    }
    return *service;
}

void Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
    installedAnalytics() = std::move(service);
}

void Services::ShutDown() {
    MainThread::DropPosted();
    installedClient().reset();
    installedAnalytics().reset();
    Preferences::Unload();
}

} // namespace Engine
