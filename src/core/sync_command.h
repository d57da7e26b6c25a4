#pragma once

#include "core/command.h"

namespace vantor {

// A command whose caller waits for the parsed reply. The derived class parses it and keeps what it finds.
class CSyncCmd {
public:
    explicit CSyncCmd(Api api = Api::None) : m_api(api) {}
    virtual ~CSyncCmd() = default;

    // What Parse gave; E_FAIL if the object is busy or the command ended without a reply, as at shut-down.
    // Never call this on the command thread or the response thread: it waits for both.
    [[nodiscard]] HRESULT Execute(std::string text);

protected:
    // Runs on the command thread, for an ERROR or a time-out too.
    virtual HRESULT Parse(Cursor reply) = 0;

private:
    Api m_api;
    std::atomic<bool> m_busy = false;
};

}  // namespace vantor
