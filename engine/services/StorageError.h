#pragma once

#include <stdexcept>

namespace engine {

// A storage service could not do its job: a file that cannot be opened, created, read or written,
// or a database that is damaged. The message names the file and the underlying cause.
class StorageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace engine
