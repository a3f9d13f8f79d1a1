#include "app/web/WebStore.h"

#include <cstdlib>
#include <memory>

#include <emscripten.h>

#include "engine/services/AnalyticsSink.h"
#include "game/automation/DeviceServices.h"

namespace app {

namespace {

// JavaScript, not C++:
// clang-format off
// The value (malloc'ed), or null when the key is not there; *failed is set when reading threw.
EM_JS(char*, abyss_store_get, (const char* key, int* failed), {
    try {
        const v = localStorage.getItem("abyss-arena:" + UTF8ToString(key));
        if (v === null) return 0;
        const n = lengthBytesUTF8(v) + 1;
        const p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        return 0;
    }
});

// Null on success, else the browser's reason (malloc'ed).
EM_JS(char*, abyss_store_set, (const char* key, const char* value, int remove), {
    try {
        const k = "abyss-arena:" + UTF8ToString(key);
        if (remove) {
            localStorage.removeItem(k);
        } else {
            localStorage.setItem(k, UTF8ToString(value));
        }
        return 0;
    } catch (e) {
        const text = String(e && e.message ? e.message : e);
        const n = lengthBytesUTF8(text) + 1;
        const p = _malloc(n);
        stringToUTF8(text, p, n);
        return p;
    }
});
// clang-format on

std::string Take(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

}  // namespace

WebStore::WebStore() {
    // A probe written and removed: a browser that forbids storage says so here, not at the
    // first save.
    char* problem = abyss_store_set("probe", "1", 0);
    if (!problem) problem = abyss_store_set("probe", "", 1);
    if (problem)
        throw engine::StorageError("the browser does not let the game keep its profile (" +
                                   Take(problem) + ")");
}

std::optional<std::string> WebStore::Get(std::string_view key) const {
    const std::string k(key);
    int failed = 0;
    char* value = abyss_store_get(k.c_str(), &failed);
    if (failed) throw engine::StorageError("the browser's storage cannot be read (key " + k + ")");
    if (!value) return std::nullopt;
    return Take(value);
}

void WebStore::Set(std::string_view key, std::string_view value) {
    const std::string k(key), v(value);
    if (char* problem = abyss_store_set(k.c_str(), v.c_str(), 0))
        throw engine::StorageError("the browser's storage refused " + k + " (" + Take(problem) +
                                   ")");
}

void WebStore::Remove(std::string_view key) {
    const std::string k(key);
    if (char* problem = abyss_store_set(k.c_str(), "", 1))
        throw engine::StorageError("the browser's storage refused to remove " + k + " (" +
                                   Take(problem) + ")");
}

}  // namespace app

namespace game {

// The browser's device: the profile in localStorage; the analytics outbox in the page's memory
// file system, where an uploader would drain it. A page has no threads and localStorage writes at
// once, so every save is written as it is made, whatever mode is asked.
DeviceServices DeviceServices::Open(const std::optional<std::filesystem::path>& dataDirOverride,
                                    SaveMode, std::ostream*) {
    DeviceServices s;
    s.dataDirectory = dataDirOverride.value_or("/data");
    std::filesystem::create_directories(s.dataDirectory);
    s.store = std::make_unique<app::WebStore>();
    s.analytics = engine::FileAnalyticsSink::Open(s.dataDirectory / "analytics.ndjson");
    s.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    return s;
}

}  // namespace game
