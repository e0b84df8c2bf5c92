// SPDX-License-Identifier: MIT
// The Windows way back to the current directory: kept by name, as the API
// works, and returned to with SetCurrentDirectoryA, whose result is checked.
#include "platform/win32.h"

#include <new>

#include "platform/curdir.h"

namespace tessel {

namespace platform {

struct SavedDirectory {
    char* name;
};

namespace {

// The name is read into an area of the size the system asks for, so a
// directory of any length can be kept; a name that grew between the two
// calls is tried again.
SavedDirectory* winSaveCurrentDirectory() {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD needed = GetCurrentDirectoryA(0, nullptr);
        if (needed == 0) return nullptr;
        char* name = new (std::nothrow) char[needed];
        if (name == nullptr) return nullptr;
        const DWORD n = GetCurrentDirectoryA(needed, name);
        if (n > 0 && n < needed) {
            SavedDirectory* saved = new (std::nothrow) SavedDirectory;
            if (saved == nullptr) {
                delete[] name;
                return nullptr;
            }
            saved->name = name;
            return saved;
        }
        delete[] name;
        if (n == 0) return nullptr;
    }
    return nullptr;
}

int winReturnToDirectory(SavedDirectory* saved) {
    return saved != nullptr && SetCurrentDirectoryA(saved->name) ? 1 : 0;
}

void winForgetDirectory(SavedDirectory* saved) {
    if (saved == nullptr) return;
    delete[] saved->name;
    delete saved;
}

}  // namespace

const CurdirOperations nativeCurdirOperations = {winSaveCurrentDirectory, winReturnToDirectory,
                                                 winForgetDirectory};
CurdirOperations curdirOperations = {winSaveCurrentDirectory, winReturnToDirectory,
                                     winForgetDirectory};

}  // namespace platform

}  // namespace tessel
