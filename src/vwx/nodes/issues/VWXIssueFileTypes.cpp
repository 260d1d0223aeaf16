#include "VWXIssueFileTypes.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROMIMEEnum.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

VRO::CMIMEEnum* CIssueFileTypes::Of(CReposNodeFactory* pFactory)
{
  return Of(pFactory != nullptr ? pFactory->GetReposView() : nullptr);
}

VRO::CMIMEEnum* CIssueFileTypes::Of(VRO::CReposViewProxy* pView)
{
  VRM::CConnectionProxy* pProxy = pView != nullptr ? dynamic_cast<VRM::CConnectionProxy*>(pView->GetProxy()) : nullptr;
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  return connection.IsOk() ? connection->GetMIMEEnum() : nullptr;
}

bool CIssueFileTypes::Find(VRO::CMIMEEnum* pTypes, const VCM::CString& strType, VDB::TMIMERecord& type)
{
  if (pTypes == nullptr)
    return false;
  VDB::TMIMERecord record;
  unsigned int nPosition = 0;
  for (bool bMore = pTypes->GetFirst(record, nPosition); bMore; bMore = pTypes->GetNext(record, nPosition))
  {
    if (record.Type == strType)
    {
      type = record;
      return true;
    }
  }
  return false;
}

int CIssueFileTypes::EncodingOf(VRO::CMIMEEnum* pTypes, const VCM::CString& strType)
{
  VDB::TMIMERecord type;
  return Find(pTypes, strType, type) ? static_cast<int>(type.GetEncodingType()) : 0;
}

} // namespace VWX
} // namespace KOLVEX
