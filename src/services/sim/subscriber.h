// The subscriber identity (IMSI). Only its first digits are kept, and it is never logged.
#pragma once

#include "core/response.h"

namespace vantor {

// The first seven digits: the home network and a little more. Empty until the SIM start-up has read them.
extern Guarded<std::string> g_szIMSIPrefix;
bool ImsiStartsWith(std::string_view digits);

// The first SIM since the driver was loaded has the prefix that was stored for the one before.
extern std::atomic<bool> g_fSimNotChanged;

// The network 45404 is to be reported as 45403.
extern std::atomic<bool> g_f45404Workaround;

HRESULT RILDrv_GetUserIdentity(CRilInstanceHandle& instance);

// The driver's own query, and its follow-up.
void QueueIdentityQuery();
void LearnSubscriberIdentity(const CCommand& command, const CResponse& response);

}  // namespace vantor
