#include "kolvex_sdk_internal.h"

#include "VCMDebugTrace.h"

namespace KOLVEX {
namespace SDK {

CHandleTable& SDKHandleTable()
{
  static CHandleTable* s_poTable = new CHandleTable;
  return *s_poTable;
}

void* SDKCreateOrLookupHandle(void* pObject, THandleKind tKind)
{
  return SDKHandleTable().CreateOrLookup(pObject, tKind);
}

void* SDKLookupHandle(void* pValue, THandleKind tKind)
{
  return SDKHandleTable().Lookup(pValue, tKind);
}

void SDKDeleteHandle(void* pValue)
{
  SDKHandleTable().Delete(pValue);
}

void SDKRegisterQueryAddress(void* pQuery, THandleKind tKind)
{
  SDKHandleTable().RegisterAddress(pQuery, tKind);
}

void* SDKLookupQueryAddress(void* pQuery, THandleKind tKind)
{
  return SDKHandleTable().LookupAddress(pQuery, tKind);
}

void SDKForgetQueryAddress(void* pQuery)
{
  SDKHandleTable().ForgetAddress(pQuery);
}

} // namespace SDK
} // namespace KOLVEX

// The whole process's mask, the SDK's type 2 with the rest; it takes no
// lock and writes no line, so a program may call it at any time.
extern "C" void KVX_SetTraceMask(KVXUInt32 nMask)
{
  KOLVEX::VCM::CDebugTrace::SetTraceMask(nMask);
}
