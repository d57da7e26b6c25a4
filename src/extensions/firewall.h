// The modem's call firewall, which rejects calls by lists of number patterns.
#pragma once

#include "core/command.h"
#include "vantor/extensions.h"

namespace vantor {

HRESULT SetFirewallList(CRilInstanceHandle& instance, const FirewallListRequest& request);
HRESULT SetFirewallPrefix(CRilInstanceHandle& instance, const FirewallPrefixRequest& request);
HRESULT SetIncomingFirewall(CRilInstanceHandle& instance, DWORD mode);

}  // namespace vantor
