/*
 * Loads the driver from the lib directory next to the test program's own, whatever the working
 * directory, and finds its functions by name.
 */
#include "support/driver_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace vantor::test {
namespace {

std::filesystem::path LibraryPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../lib" / VANTOR_LIBRARY;
}

}  // namespace

DriverLibrary::DriverLibrary() {
    // RTLD_NOLOAD only finds a library that is already in memory, whose static state would reach
    // the next test.
    if (dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD)) throw std::logic_error("the driver was not unloaded");
    m_handle = dlopen(LibraryPath().c_str(), RTLD_NOW);
    if (!m_handle) throw std::runtime_error(dlerror());
}

DriverLibrary::~DriverLibrary() {
    dlclose(m_handle);
}

void* DriverLibrary::FindSymbol(const char* name) const {
    return dlsym(m_handle, name);
}

}  // namespace vantor::test
