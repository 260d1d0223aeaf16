#include "VWXCoreServices.h"

#include "MCEProviderList.h"
#include "VFHCompression.h"
#include "VRMUpdateQueue.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The local connection database comes with the registration store; until
// then the application holds none.
VRM::CConnectDB* CreateConnectDB()
{
  return nullptr;
}

void DeleteConnectDB(VRM::CConnectDB* pDB)
{
  // Never made yet (see CreateConnectDB); nothing to release.
  (void)pDB;
}

MCE::CProviderList* CreateProviderList()
{
  return new MCE::CProviderList;
}

void DeleteProviderList(MCE::CProviderList* pList)
{
  delete pList;
}

} // namespace

TCoreServices TCoreServices::Defaults()
{
  TCoreServices tServices;
  tServices.pfnCreateConnectDB = &CreateConnectDB;
  tServices.pfnDeleteConnectDB = &DeleteConnectDB;
  tServices.pfnCreateProviderList = &CreateProviderList;
  tServices.pfnDeleteProviderList = &DeleteProviderList;
  tServices.pfnDeleteUpdateQueue = &VRM::CUpdateQueue::DeleteInstance;
  tServices.pfnDeflateCleanup = &VFH::DeflateCleanup;
  tServices.pfnInflateCleanup = &VFH::InflateCleanup;
  return tServices;
}

TCoreServices& TCoreServices::Get()
{
  static TCoreServices s_tServices = Defaults();
  return s_tServices;
}

} // namespace VWX
} // namespace KOLVEX
