// What a comparison of two stream snapshots asks of a repository view: the
// file-hash enumeration, a folder's ID by its path, a project item by its
// stream's path.

#include "VROReposView.h"

#include "VRORemoteCall.h"
#include "VROFileHashEnum.h"
#include "VROStreamData.h"
#include "VROStreamDataEnum.h"
#include "VROWorkspaceCalls.h"

namespace KOLVEX {
namespace VRO {

namespace {

VCM::CString Rooted(const VCM::CString& strPath)
{
  return strPath.StartsWith(L"/") ? strPath : VCM::CString(VCM::CString(L"/") + strPath);
}

} // namespace

VRW::TObjectInvokeRef<CFileHashEnum> CReposView::GetFileHashEnum()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CFileHashEnum>(*this, METHOD_GET_FILE_HASH_ENUM, arguments);
}

bool CReposView::GetFolderIDFromPath(uint32_t& nStreamID, const VCM::CFilePath& path, uint32_t& nFolderID)
{
  std::vector<WIRE::TFileItemRecord> aItems;
  uint32_t nFound = 0;
  if (CWorkspaceCalls(*this).ListFolder(nStreamID, path.GeneratePath(L'/', false).ToUTF8String(), nFound, aItems) !=
      CWorkspaceCalls::STATUS_OK)
    return false;
  nFolderID = nFound;
  return true;
}

bool CReposView::GetStreamDataFromPath(const VCM::CString& strPath, TStreamData& item)
{
  item = TStreamData();
  if (strPath.empty())
    return false;
  VRW::TObjectInvokeRef<CStreamDataEnum> items = GetStreamDataEnum();
  if (!items.IsOk())
    return false;
  const VCM::CString strWanted = Rooted(strPath);
  TStreamData one;
  unsigned int nPosition = 0;
  for (bool bAt = items->GetFirst(one, nPosition); bAt; bAt = items->GetNext(one, nPosition))
  {
    if (one.nStreamId != 0 && GetStreamDataStreamPath(one) == strWanted)
    {
      item = one;
      return true;
    }
  }
  return false;
}

} // namespace VRO
} // namespace KOLVEX
