#include "VWCStreamData.h"

#include "KVXBaseException.h"
#include "VROFileHashEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamData.h"
#include "VROStreamEnum.h"

namespace KOLVEX {
namespace VWC {

CStreamData::CStreamData(VRO::CReposViewProxy* pProxy) : m_nStreamID(0), m_pProxy(pProxy), m_bDirty(true) {}

bool CStreamData::OnBrowse(wxWindow* /*pParent*/)
{
  return false;
}

bool CStreamData::GetFileInfo(int /*nIndex*/, VCM::CFilePath& /*path*/, VCM::CString& /*strFile*/,
                              VDB::TMIMERecord& /*mime*/, VCM::CString& /*strTitle*/)
{
  return false;
}

void CStreamData::SetHeaderString(const VCM::CString& strHeader)
{
  if (strHeader == m_header.strHeader)
    return;
  m_header = THeaderInfo::Parse(strHeader);
  m_bDirty = true;
}

bool CStreamData::Fail()
{
  m_aList.RemoveAll(false);
  m_bDirty = true;
  return false;
}

uint32_t CStreamData::ResolveStream(VRO::CReposView& view) const
{
  if (m_pProxy->HasProjectItems())
  {
    VRO::TStreamData item;
    if (view.GetStreamDataFromPath(m_header.strStreamPath, item) && item.IsOk() && item.nStreamId != 0)
      return item.nStreamId;
  }
  VRO::CStreamEnum* pStreams = view.GetStreamEnum();
  return pStreams != nullptr ? pStreams->GetStreamID(m_header.strStreamPath) : 0;
}

bool CStreamData::OnRefresh()
{
  if (!m_bDirty)
    return true;
  // A connection that drops while the side asks fails the refresh like a
  // refusal: the caller shows an empty, dirty side rather than a stale one.
  try
  {
    return Fetch();
  }
  catch (const EBaseException&)
  {
    return Fail();
  }
}

bool CStreamData::Fetch()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pProxy != nullptr ? m_pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return Fail();
  m_nStreamID = ResolveStream(*view.GetObject());
  if (m_nStreamID == 0)
    return Fail();
  uint32_t nFolderID = 0;
  if (!m_header.strFolderPath.empty())
  {
    // A folder that is not found fails the side rather than showing the
    // whole stream under a header that names a folder.
    VCM::CFilePath folder;
    if (!folder.Parse(m_header.strFolderPath, L'/', false) ||
        !view->GetFolderIDFromPath(m_nStreamID, folder, nFolderID))
      return Fail();
  }
  VRW::TObjectInvokeRef<VRO::CFileHashEnum> hashes = view->GetFileHashEnum();
  if (!hashes.IsOk())
    return Fail();
  const unsigned char nStatus =
    hashes->GenerateFileHashes(m_nStreamID, nFolderID, m_header.strChangeset, &m_aList);
  hashes->Release();
  if (nStatus != VRO::CFileHashEnum::STATUS_OK)
    return Fail();
  m_bDirty = false;
  return true;
}

} // namespace VWC
} // namespace KOLVEX
