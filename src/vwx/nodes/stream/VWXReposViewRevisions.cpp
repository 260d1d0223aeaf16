// Fetching and comparing two revisions of a stream file. Members of the
// core's repository view, built here because they write into the client's
// temporary directory and open the client's comparison.

#include "VROReposView.h"

#include "VRMConnectionProxyBase.h"
#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXPerspectivePtr.h"

namespace KOLVEX {
namespace VRO {

namespace {

VRM::CConnectionProxyBase* ProxyOf(CReposView& view)
{
  return dynamic_cast<VRM::CConnectionProxyBase*>(view.GetProxy());
}

} // namespace

bool CReposView::GetDiffFileRevs(uint32_t nFileID, uint32_t nStreamA, uint32_t nRevA, VDB::TMIMERecord& typeA,
                                 uint32_t nStreamB, uint32_t nRevB, VDB::TMIMERecord& typeB, const VCM::CFilePath& path,
                                 VCM::CString& strT1, VCM::CString& strT2)
{
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  const VCM::CString strTemp = pApp != nullptr ? pApp->GetTempDirPath() : VCM::CString();
  const bool bA = !strTemp.empty() && GetFileRevisionFile(nStreamA, nFileID, nRevA, path, strT1, strTemp, typeA, false);
  const bool bB = bA && GetFileRevisionFile(nStreamB, nFileID, nRevB, path, strT2, strTemp, typeB, false);
  if (bB)
    return true;
  if (VRM::CConnectionProxyBase* pProxy = ProxyOf(*this))
    pProxy->DoDisplayErrorMsg(L"Failed to get Revision %d", static_cast<int>(bA ? nRevB : nRevA));
  return false;
}

void CReposView::DiffFileRevs(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nFileID, uint32_t nStreamA,
                              uint32_t nRevA, uint32_t nStreamB, uint32_t nRevB, const VCM::CFilePath& path,
                              bool bPreferred)
{
  VRM::CConnectionProxyBase* pProxy = ProxyOf(*this);
  VCM::CString strA;
  VCM::CString strB;
  VDB::TMIMERecord typeA;
  VDB::TMIMERecord typeB;
  if (pProxy == nullptr || !GetDiffFileRevs(nFileID, nStreamA, nRevA, typeA, nStreamB, nRevB, typeB, path, strA, strB))
    return;
  const VWX::CDiffHeaders headers(path.GeneratePath(), VCM::CString(wxString::Format(L"Revision %u", nRevA)),
                                  VCM::CString(wxString::Format(L"Revision %u", nRevB)));
  pProxy->RunDiff(pParent, perspective, headers, strA, strB, typeA, typeB, bPreferred);
}

} // namespace VRO
} // namespace KOLVEX
