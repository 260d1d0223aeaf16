/*
 * Keeps a set of the addresses of live connection records under one mutex. Creation adds an
 * address, destruction takes it out, and the lookup compares a handle with the set without reading
 * what it points to. The set owns nothing: a record frees its own wake-up event and queued
 * messages when it is deleted.
 */
#include "SDKConnection.h"

#include "VCMProperties.h"
#include "VRMEvent.h"

#include <mutex>
#include <set>

namespace KOLVEX {
namespace SDK {

namespace {

// Made on first use and never destroyed: an export reached during exit
// (atexit, another thread) still finds it.
struct TLiveRecords
{
  std::mutex oMutex;
  std::set<const void*> aRecords;
};

TLiveRecords& LiveRecords()
{
  static TLiveRecords* s_pRecords = new TLiveRecords;
  return *s_pRecords;
}

} // namespace

TSDKConnection::TSDKConnection(VRM::CConnectionProxy* pProxy)
  : oProxy(pProxy), tErrorType(kvxExceptNone), poWakeUpEvent(nullptr), pfnMessageCB(nullptr),
    pvMessageCBData(nullptr)
{
}

TSDKConnection::~TSDKConnection()
{
  delete poWakeUpEvent;
  while (lstClientMessages.GetCount() > 0)
    delete lstClientMessages.RemoveHead();
}

TSDKConnection* CreateSDKConnection(VRM::CConnectionProxy* pProxy)
{
  TSDKConnection* pRecord = new TSDKConnection(pProxy);
  TLiveRecords& live = LiveRecords();
  std::lock_guard<std::mutex> lock(live.oMutex);
  live.aRecords.insert(pRecord);
  return pRecord;
}

TSDKConnection* FindLiveConnection(void* hConnection)
{
  TLiveRecords& live = LiveRecords();
  std::lock_guard<std::mutex> lock(live.oMutex);
  return live.aRecords.count(hConnection) != 0 ? static_cast<TSDKConnection*>(hConnection) : nullptr;
}

void DestroySDKConnection(TSDKConnection* pRecord)
{
  {
    TLiveRecords& live = LiveRecords();
    std::lock_guard<std::mutex> lock(live.oMutex);
    // Taken out before the delete, so no lookup can return a record under destruction; the inner
    // block releases the mutex before the destructor runs.
    live.aRecords.erase(pRecord);
  }
  delete pRecord;
}

} // namespace SDK
} // namespace KOLVEX
