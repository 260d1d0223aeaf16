#pragma once
// Inside the full client: logged in to a local server with the given
// registration, a repository factory over an online view of the demo
// repository (ID 1) with the feature word given (as the repository list
// would bring it), handed to the test with the proxy and the view; the
// factory goes before the connection does.

#include "VRMServerInfo.h"

#include <cstdint>
#include <functional>

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
} // namespace VRM
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {
class CReposNodeFactory;
} // namespace VWX

namespace TEST {

void WithDemoViewFactory(
  const VRM::CServerInfo& tRegistration,
  const std::function<void(VRM::CConnectionProxy*, VRO::CReposViewProxy*, VWX::CReposNodeFactory&)>& fnTest,
  uint32_t nReposFlags = 0);

} // namespace TEST
} // namespace KOLVEX
