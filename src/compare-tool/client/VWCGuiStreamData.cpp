#include "VWCGuiStreamData.h"

#include "VROChange.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWCStreamSelector.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWC {

CGuiStreamData::CGuiStreamData(VWX::CReposNodeFactory* pFactory)
  : CAppStreamData(pFactory != nullptr ? pFactory->GetReposView() : nullptr), m_pFactory(pFactory)
{
}

VCM::CString CGuiStreamData::SelectionString(VRO::CReposView& view, unsigned int nStreamID,
                                             const VCM::CFilePath& folder, bool bLatest, unsigned int nChangesetID)
{
  VRO::CStreamEnum* pStreams = view.GetStreamEnum();
  VCM::CString strHeader = pStreams != nullptr ? pStreams->GetPathFromID(nStreamID, false) : VCM::CString();
  if (strHeader.empty())
    return VCM::CString();
  if (!folder.IsEmpty())
    strHeader += VCM::CString(THeaderInfo::FOLDER_MARK) + folder.GeneratePath(L'/', false);
  if (bLatest)
    return strHeader;
  // The changeset by its number, for the ID text the server names it by.
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view.EnumSubmittedChange(0, nChangesetID, VCM::CString());
  VRO::TChange change;
  unsigned int nAt = 0;
  if (!changes.IsOk() || !changes->GetFirst(change, nAt) || change.nID != nChangesetID)
    return VCM::CString();
  return strHeader + VCM::CString(THeaderInfo::CHANGESET_MARK) + change.pszID;
}

bool CGuiStreamData::OnBrowse(wxWindow* pParent)
{
  if (m_pFactory == nullptr || m_pProxy == nullptr)
    return false;
  VCM::CFilePath streamPath(m_header.strStreamPath);
  VCM::CFilePath folderPath(m_header.strFolderPath);
  VCM::CString strChange = m_header.strChangeset;
  CStreamSelector selector(pParent, m_pFactory, streamPath, folderPath, strChange, true);
  if (selector.RunPropertySheet() != wxID_OK)
    return false;
  unsigned int nStreamID = 0;
  unsigned int nChangesetID = 0;
  VCM::CFilePath folder;
  bool bLatest = true;
  VCM::CString strDisplay;
  if (!selector.GetSelectedStreamInfo(nStreamID, nChangesetID, folder, bLatest, strDisplay))
    return false;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pProxy->GetReposViewOnline();
  if (!view.IsOk())
    return false;
  const VCM::CString strHeader = SelectionString(*view.GetObject(), nStreamID, folder, bLatest, nChangesetID);
  if (strHeader.empty())
    return false;
  SetHeaderString(strHeader);
  return true;
}

} // namespace VWC
} // namespace KOLVEX
