#pragma once

#include <map>
#include <string>

#include "app/replay/Recording.h"
#include "engine/services/KeyValueStore.h"
#include "game/automation/DeviceServices.h"

namespace app {

// The profile's records a run reads when it starts (the profile and the nickname), as a
// recording keeps them.
std::map<std::string, std::string> StartingProfile(const engine::KeyValueStore& store);

// A replay plays on a profile in memory and reports its analytics nowhere, so playing one back
// earns nothing twice: the recorded profile when the recording kept one, else a copy of the
// profile there is. The data directory is left as it was.
void PlayOnACopy(game::DeviceServices& device, const RecordingHeader& header);

}  // namespace app
