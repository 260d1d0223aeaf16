#pragma once
// The guard of one export call on a connection: it holds the record's lock
// for the call and keeps a caught error on the record for KVX_GetErrorStatus.
// A handle that is no live record leaves the guard empty; the export then
// answers as for a failure without touching anything.

#include "SDKConnection.h"

namespace KOLVEX {
class EBaseException;

namespace SDK {

class CConnectionHandle
{
public:
  explicit CConnectionHandle(void* hConnection);
  CConnectionHandle(const CConnectionHandle&) = delete;
  CConnectionHandle& operator=(const CConnectionHandle&) = delete;
  ~CConnectionHandle();

  bool IsValid() const { return m_pRecord != nullptr; }
  bool IsLocked() const { return m_bLocked; }
  TSDKConnection* GetRecord() const { return m_pRecord; }
  TSDKConnection* operator->() const { return m_pRecord; }

  // Disconnection or another core error, with the exception's message.
  void HandleException(const EBaseException& exception);
  // An error from outside the core family, stored as kvxExceptOther.
  void HandleOtherError(const VCM::CString& strText);
  // The text as a block of the caller's (see AllocateText).
  const char* AllocateStringPtr(const wchar_t* pszText) const;
  // Destroys the record; the guard's end then does nothing.
  void Delete();

private:
  void StoreError(TKVXExceptionType tType, const VCM::CString& strText);

  TSDKConnection* m_pRecord;
  bool m_bLocked;
};

} // namespace SDK
} // namespace KOLVEX
