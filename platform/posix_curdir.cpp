// SPDX-License-Identifier: MIT
// The POSIX way back to the current directory: held open, returned to with
// fchdir.
//
// The directory is opened for searching only where the system allows it
// (O_PATH, O_SEARCH), so a current directory that grants no read permission
// can be kept too; fchdir then needs only the directory itself, never its
// name or the search permission of its parents.
#include <fcntl.h>
#include <unistd.h>

#include <new>

#include "platform/curdir.h"

namespace tessel {

namespace platform {

struct SavedDirectory {
    int fd;
};

namespace {

#if defined(O_PATH)
const int keepFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#elif defined(O_SEARCH)
const int keepFlags = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
#else
const int keepFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

SavedDirectory* posixSaveCurrentDirectory() {
    SavedDirectory* saved = new (std::nothrow) SavedDirectory;
    if (saved == nullptr) return nullptr;
    saved->fd = open(".", keepFlags);
    if (saved->fd < 0) {
        delete saved;
        return nullptr;
    }
    return saved;
}

int posixReturnToDirectory(SavedDirectory* saved) {
    return saved != nullptr && fchdir(saved->fd) == 0 ? 1 : 0;
}

void posixForgetDirectory(SavedDirectory* saved) {
    if (saved == nullptr) return;
    close(saved->fd);
    delete saved;
}

}  // namespace

const CurdirOperations nativeCurdirOperations = {
    posixSaveCurrentDirectory, posixReturnToDirectory, posixForgetDirectory};
CurdirOperations curdirOperations = {posixSaveCurrentDirectory, posixReturnToDirectory,
                                     posixForgetDirectory};

}  // namespace platform

}  // namespace tessel
