#pragma once
// Placeholder until the routine module lands.
namespace engine {
class Routine {};
struct RoutineHandle { unsigned id = 0; };
}  // namespace engine
