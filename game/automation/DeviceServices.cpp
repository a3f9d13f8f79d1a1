#include "game/automation/DeviceServices.h"

#include "engine/services/AnalyticsSink.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/SqliteKeyValueStore.h"

namespace game {

namespace {

class GuardedAnalyticsSink : public engine::AnalyticsSink {
public:
    GuardedAnalyticsSink(std::unique_ptr<engine::AnalyticsSink> inner, std::ostream& warnings)
        : inner_(std::move(inner)), warnings_(warnings) {}

    void ReportEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        try {
            inner_->ReportEvent(name, params);
        } catch (const engine::StorageError& e) {
            Warn(e);
        }
    }
    void SendEventsBuffer() override {
        try {
            inner_->SendEventsBuffer();
        } catch (const engine::StorageError& e) {
            Warn(e);
        }
    }

private:
    void Warn(const engine::StorageError& e) {
        if (warned_) return;
        warned_ = true;
        warnings_ << "warning: " << e.what() << "; the game goes on without recording analytics\n";
    }

    std::unique_ptr<engine::AnalyticsSink> inner_;
    std::ostream& warnings_;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<engine::AnalyticsSink> GuardAnalytics(std::unique_ptr<engine::AnalyticsSink> inner,
                                                      std::ostream& warnings) {
    return std::make_unique<GuardedAnalyticsSink>(std::move(inner), warnings);
}

DeviceServices DeviceServices::Open(const std::optional<std::filesystem::path>& dataDirOverride) {
    DeviceServices s;
    s.dataDirectory = engine::ResolveDataDirectory(dataDirOverride);
    s.store = engine::SqliteKeyValueStore::Open(s.dataDirectory / "profile.db");
    s.analytics = engine::FileAnalyticsSink::Open(s.dataDirectory / "analytics.ndjson");
    s.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    return s;
}

}  // namespace game
