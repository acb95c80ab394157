/*
 * Keeps one slot for the game-services client and one for analytics, and routes the static
 * GameServices and Analytics calls to whatever they hold. An empty slot makes its local service on
 * demand. Whether events are sent at all is a stored preference, checked at each event.
 */
#include "engine/services/Services.h"

#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/MainThread.h"
#include "engine/services/Preferences.h"

namespace Engine {
namespace {

// The service installed in a slot, or the local one, made on first use.
template <class Service, class Local> class Installed {
public:
    Service& get() {
        if (_service == nullptr) {
            _service = std::make_unique<Local>();
        }
        return *_service;
    }
    // Destroys the previous service, so a reference obtained earlier from get() must not be used
    // afterwards. Passing null empties the slot, and the next get() makes a new local service.
    void Set(std::unique_ptr<Service> service) { _service = std::move(service); }

private:
    std::unique_ptr<Service> _service;
};

Installed<GameServicesClient, LocalGameServicesClient>& installedClient() {
    static Installed<GameServicesClient, LocalGameServicesClient> client;
    return client;
}

Installed<AnalyticsService, LocalAnalyticsService>& installedAnalytics() {
    static Installed<AnalyticsService, LocalAnalyticsService> service;
    return service;
}

} // namespace

GameServicesClient& GameServices::client() {
    return installedClient().get();
}

void GameServices::SetClient(std::unique_ptr<GameServicesClient> client) {
    installedClient().Set(std::move(client));
}

void Analytics::SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (enabled()) {
        service().SendEvent(name, parameters);
    }
}

bool Analytics::enabled() {
    // Without a stored choice the default of 1 applies, so events are sent until someone turns
    // them off.
    return Preferences::GetInt(enabledKey, 1) != 0;
}

void Analytics::SetEnabled(bool enabled) {
    Preferences::SetInt(enabledKey, enabled ? 1 : 0);
    Preferences::Flush();
}

AnalyticsService& Analytics::service() {
    return installedAnalytics().get();
}

void Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
    installedAnalytics().Set(std::move(service));
}

void Services::ShutDown() {
    // Posted calls go first, so none is left to run against a closed service. Preferences go last,
    // so a setting changed while the services are destroyed is still flushed.
    MainThread::DropPosted();
    installedClient().Set(nullptr);
    installedAnalytics().Set(nullptr);
    Preferences::Unload();
}

} // namespace Engine
