// The browser build has no threads (no shared memory without cross-origin isolation, and none is
// needed). Emscripten's own pthread_create refuses every thread, which would stop the content
// loading that makes the sound clips side by side; here a thread instead runs to its end at once,
// on the one thread there is, so the same code makes the clips one after the other. Emscripten's
// definitions are weak: these take their place in this build only.
#include <pthread.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <type_traits>

namespace {

std::map<uintptr_t, void*>& Results() {
    static std::map<uintptr_t, void*> results;
    return results;
}

pthread_t AsThread(uintptr_t id) {
    if constexpr (std::is_pointer_v<pthread_t>) {
        return reinterpret_cast<pthread_t>(id);
    } else {
        return static_cast<pthread_t>(id);
    }
}

uintptr_t AsId(pthread_t thread) {
    if constexpr (std::is_pointer_v<pthread_t>) {
        return reinterpret_cast<uintptr_t>(thread);
    } else {
        return static_cast<uintptr_t>(thread);
    }
}

}  // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* arg) {
    // Ids far from any address the program uses, never 0.
    static uintptr_t next = 0x7ff00000u;
    const uintptr_t id = next++;
    *thread = AsThread(id);
    Results()[id] = start(arg);
    return 0;
}

int pthread_join(pthread_t thread, void** result) {
    const auto it = Results().find(AsId(thread));
    if (it == Results().end()) return ESRCH;
    if (result) *result = it->second;
    Results().erase(it);
    return 0;
}

int pthread_detach(pthread_t thread) {
    return Results().erase(AsId(thread)) ? 0 : ESRCH;
}

}  // extern "C"
