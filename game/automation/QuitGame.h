#pragma once

#include <ostream>

#include "engine/services/AnalyticsSink.h"

namespace game {

class GameWorld;

// Ends a run as a person closing the app would: the scene hears the quit and is torn down (the
// profile is saved on the way), then the analytics outbox and the trace are flushed. The world
// is left torn down for its owner to free. Returns the exit status: 0, or 2 when the profile, the
// outbox or the trace could not be written (each said on `err`).
int QuitGame(GameWorld& world, engine::AnalyticsSink& analytics, std::ostream* trace,
             std::ostream& err);

}  // namespace game
