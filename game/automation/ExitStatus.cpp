/*
 * Runs a callable, prints the message of an exception it throws and maps that to a status.
 */
#include "game/automation/ExitStatus.h"

#include <exception>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EventRegistry.h"
#include "engine/services/StorageError.h"
#include "game/content/ContentError.h"

namespace game {

int RunToExitStatus(std::ostream& err, const std::function<int()>& run) {
    int status = 1;
    try {
        status = run();
    } catch (const ContentError& e) {
        err << "error: " << e.what() << "\n";
        status = 2;
    } catch (const engine::StorageError& e) {
        err << "error: " << e.what() << "\n";
        status = 2;
    } catch (const std::exception& e) {
        err << "internal error: " << e.what() << "\n";
        status = 1;
    }
    // Reached after a normal return and after each handler above; a hook left set could point to
    // an object that died with the run.
    engine::EventRegistry::SetObserver(nullptr);
    engine::AudioBackend::SetCurrent(nullptr);
    return status;
}

}  // namespace game
