/*
 * Looks a handle up among the live records, locks the record it finds and unlocks it when the
 * guard ends. An error caught in between is stored on that record as a type and a text, replacing
 * the one before. Without a record, storing and deleting do nothing.
 */
#include "SDKConnectionHandle.h"

#include "KVXBaseException.h"
#include "SDKTexts.h"
#include "VRMServerDisconnected.h"

namespace KOLVEX {
namespace SDK {

CConnectionHandle::CConnectionHandle(void* hConnection)
  : m_pRecord(FindLiveConnection(hConnection)), m_bLocked(false)
{
  if (m_pRecord == nullptr)
    return;
  m_pRecord->oLock.Lock();
  m_bLocked = true;
}

CConnectionHandle::~CConnectionHandle()
{
  if (m_bLocked)
    m_pRecord->oLock.Unlock();
  m_bLocked = false;
}

void CConnectionHandle::StoreError(TKVXExceptionType tType, const VCM::CString& strText)
{
  if (m_pRecord == nullptr)
    return;
  m_pRecord->tErrorType = tType;
  m_pRecord->strErrorText = strText;
}

void CConnectionHandle::HandleException(const EBaseException& exception)
{
  // The pointer form of the cast gives null on a mismatch instead of throwing, and classes derived
  // from the disconnection error match too.
  const bool bDisconnected = dynamic_cast<const VRM::EServerDisconnected*>(&exception) != nullptr;
  StoreError(bDisconnected ? kvxExceptDisconnected : kvxExceptOther, exception.GetErrorMessage());
}

void CConnectionHandle::HandleOtherError(const VCM::CString& strText)
{
  StoreError(kvxExceptOther, strText);
}

const char* CConnectionHandle::AllocateStringPtr(const wchar_t* pszText) const
{
  return AllocateText(pszText);
}

void CConnectionHandle::Delete()
{
  if (m_pRecord == nullptr)
    return;
  TSDKConnection* pRecord = m_pRecord;
  // The mutex is a member of the record, so it is released before the record is freed.
  if (m_bLocked)
    pRecord->oLock.Unlock();
  m_bLocked = false;
  VRM::CConnectionProxy* pProxy = pRecord->oProxy.GetObject();
  if (pProxy != nullptr)
  {
    pProxy->EnableInfoMessages(false);
    pProxy->EnableDebugMessages(false);
    // The connection object may outlive the record.
    if (pProxy->GetMessageCallbackData() == pRecord)
      pProxy->SetMessageCallback(nullptr, nullptr);
  }
  DestroySDKConnection(pRecord);
  m_pRecord = nullptr;
}

} // namespace SDK
} // namespace KOLVEX
