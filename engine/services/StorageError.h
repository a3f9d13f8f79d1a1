#pragma once

#include <stdexcept>

namespace engine {

// A storage service could not do its job: a file that cannot be opened, created, read or written,
// or a database that is damaged. The message names the file and the underlying cause.
class StorageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A file that opens as a database but does not hold together: a page, or an index that no
// longer agrees with its table. Its rows may still be readable one by one.
class DamagedStoreError : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace engine
