/*
 * Fills the table behind Get with the core's real calls. Constructors and delete have no address
 * to store, so local functions wrap them, while the queue and compression calls go in directly;
 * callers reach all of them through the pointers.
 */
#include "VWXCoreServices.h"

#include "MCEProviderList.h"
#include "VFHCompression.h"
#include "VRMConnectDB.h"
#include "VRMUpdateQueue.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The registered servers, in the data directory's connection database.
VRM::CConnectDB* CreateConnectDB()
{
  return new VRM::CConnectDB(VCM::CFilePath());
}

void DeleteConnectDB(VRM::CConnectDB* pDB)
{
  delete pDB;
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
  // Made once, on the first call; the reference lets a caller swap entries for the whole process.
  static TCoreServices s_tServices = Defaults();
  return s_tServices;
}

} // namespace VWX
} // namespace KOLVEX
