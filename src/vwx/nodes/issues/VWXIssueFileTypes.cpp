#include "VWXIssueFileTypes.h"

#include "VROMIMEEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

VRO::CMIMEEnum* CIssueFileTypes::Of(CReposNodeFactory* pFactory)
{
  return Of(pFactory != nullptr ? pFactory->GetReposView() : nullptr);
}

// The view's own list: a server before the connection's list still gives
// the types an attachment is stored with. The view keeps it while it lives.
VRO::CMIMEEnum* CIssueFileTypes::Of(VRO::CReposViewProxy* pView)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  return view.IsOk() ? view->GetMIMEEnum(true) : nullptr;
}

bool CIssueFileTypes::Find(VRO::CMIMEEnum* pTypes, const VCM::CString& strType, VDB::TMIMERecord& type)
{
  return pTypes != nullptr && pTypes->GetByType(strType, type);
}

int CIssueFileTypes::EncodingOf(VRO::CMIMEEnum* pTypes, const VCM::CString& strType)
{
  VDB::TMIMERecord type;
  return Find(pTypes, strType, type) ? static_cast<int>(type.GetEncodingType()) : 0;
}

} // namespace VWX
} // namespace KOLVEX
