/*
 * Connects a proxy of its own inside the full client, without any connection node, and builds the
 * repository factory over a view made from a hand-filled record.
 */
#include "DemoViewFactory.h"

#include "GuiHarness.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

void WithDemoViewFactory(
  const VRM::CServerInfo& tRegistration,
  const std::function<void(VRM::CConnectionProxy*, VRO::CReposViewProxy*, VWX::CReposNodeFactory&)>& fnTest,
  uint32_t nReposFlags)
{
  RunInFullClient([&] {
    VRW::TObjectInvokeRef<VRM::CConnectionProxy> proxy(new VRM::CConnectionProxy(tRegistration, false));
    ASSERT_TRUE(proxy->Connect());
    VDB::TUserReposRecord tRecord;
    // No repository list is read here, so ID and name must match the server's demo repository.
    tRecord.ReposID = 1;
    tRecord.ReposName = L"demo";
    tRecord.ReposFlags = nReposFlags;
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(new VRO::CReposViewProxy(proxy.GetObject(), tRecord));
    view->GoOnline();
    {
      VWX::CReposNodeFactory tRepos(nullptr, view.GetObject());
      fnTest(proxy.GetObject(), view.GetObject(), tRepos);
    }
    // Also runs when an ASSERT in fnTest fails.
    proxy->GoOffline();
  });
}

} // namespace TEST
} // namespace KOLVEX
