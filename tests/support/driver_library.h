#pragma once

#include <string>

#include "vantor/entry_points.h"

namespace vantor::test {

// The driver's library, loaded afresh as the device manager would load it, so that no state is left over.
class DriverLibrary {
public:
    DriverLibrary();
    ~DriverLibrary();
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    template <class Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    [[nodiscard]] void* FindSymbol(const char* name) const;

    void* m_handle;
};

// ENTRY_POINT(library, RIL_Close)(handle)
#define ENTRY_POINT(library, name) (library).Find<decltype(::name)>(#name)

}  // namespace vantor::test
