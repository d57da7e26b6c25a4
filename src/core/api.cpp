/*
 * Looks up the execution time and timeout of an API in the registry and keeps them in a locked
 * cache, from which later calls are answered.
 */
#include "core/api.h"

#include <map>

#include "core/switches.h"
#include "core/util/format.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"

namespace vantor {
namespace {

constexpr Milliseconds kDefaultExecutionTime = 25ms;

Guarded<std::map<Api, ApiInfo>> g_apiInfo;
const StartsAfresh kFreshStart(g_apiInfo);

ApiInfo ReadApiInfo(Api api) {
    const std::string key = Format(R"(%s\APIInfo\%d)", Key::Platform, api);
    const DWORD executionTime = GetRegistryDWORD(key, "ExecutionTime").value_or(kDefaultExecutionTime.count());
    const DWORD timeout = GetRegistryDWORD(key, "Timeout").value_or(g_dwTimeoutAPIDefault.count());
    // A Timeout of 0 means no limit, not an immediate end.
    return {Milliseconds{executionTime}, timeout == 0 ? kForever : Milliseconds{timeout}};
}

}  // namespace

ApiInfo GetAPIInfo(Api api) {
    if (api == Api::None) return {kDefaultExecutionTime, g_dwTimeoutAPIDefault};
    const auto cache = g_apiInfo.Lock();
    const auto known = cache->find(api);
    // The lock is held through the registry read, so two threads asking at once cause one read. A
    // value changed later goes unseen while the entry stands.
    return known != cache->end() ? known->second : (*cache)[api] = ReadApiInfo(api);
}

}  // namespace vantor
