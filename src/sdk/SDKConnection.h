#pragma once
// The record behind a KVX_ConnHandle: the handle is the record's address.
// The UI SDK reads oProxy directly, so it stays the first field. Records are
// made and destroyed only here, and every live one is registered, so a
// guarded export refuses a null, destroyed or foreign handle before
// touching it.

#include "VCMList.h"
#include "VCMMutex.h"
#include "VCMString.h"
#include "VRMConnectionProxy.h"
#include "VRWObjectInvokeRef.h"
#include "kolvex-sdk.h"

namespace KOLVEX {
namespace VCM {
class CProperties;
}
namespace VRM {
class CEvent;
}

namespace SDK {

struct TSDKConnection
{
  explicit TSDKConnection(VRM::CConnectionProxy* pProxy);
  TSDKConnection(const TSDKConnection&) = delete;
  TSDKConnection& operator=(const TSDKConnection&) = delete;
  ~TSDKConnection();

  VRW::TObjectInvokeRef<VRM::CConnectionProxy> oProxy;
  VCM::CMutex oLock;
  TKVXExceptionType tErrorType;
  VCM::CString strErrorText;
  VRM::CEvent* poWakeUpEvent;
  TKVXMessageCB pfnMessageCB;
  void* pvMessageCBData;
  VCM::CList<VCM::CProperties*> lstClientMessages;
};

// A new live record holding one count of the connection object.
TSDKConnection* CreateSDKConnection(VRM::CConnectionProxy* pProxy);
// The record when the handle is a live one, else null.
TSDKConnection* FindLiveConnection(void* hConnection);
// Unregisters and frees a record; only CConnectionHandle::Delete calls it.
void DestroySDKConnection(TSDKConnection* pRecord);

} // namespace SDK
} // namespace KOLVEX
