#include "game/automation/QuitGame.h"

#include "engine/services/StorageError.h"
#include "game/scene/GameWorld.h"

namespace game {

int QuitGame(GameWorld& world, engine::AnalyticsSink& analytics, std::ostream* trace,
             std::ostream& err) {
    int status = 0;
    world.scene.ApplicationQuit();
    world.scene.Teardown();
    // The save itself said why it failed; a quit that lost the profile's last changes must not
    // look like a clean one.
    if (world.playerStorage.SaveFailed()) {
        err << "error: quit without saving the profile\n";
        status = 2;
    }
    try {
        analytics.SendEventsBuffer();
        // The last lines are on the disk before the game says it quit cleanly.
        analytics.Flush();
    } catch (const engine::StorageError& e) {
        err << "error: " << e.what() << "\n";
        status = 2;
    }
    if (trace && !trace->flush()) {
        err << "error: the trace could not be written in full\n";
        status = 2;
    }
    return status;
}

}  // namespace game
