/*
 * Lets the user replace a side's snapshot through a selector and stores the choice as the side's
 * header text. No list is fetched here: a changed header marks the side dirty, and the next
 * refresh loads it.
 */
#include "VWCGuiStreamData.h"

#include "VROReposViewProxy.h"
#include "VWCStreamSelector.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamCompareNode.h"

namespace KOLVEX {
namespace VWC {

CGuiStreamData::CGuiStreamData(VWX::CReposNodeFactory* pFactory)
  : CAppStreamData(pFactory != nullptr ? pFactory->GetReposView() : nullptr), m_pFactory(pFactory)
{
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
  unsigned int nStreamID = 0, nFolderID = 0;
  VCM::CFilePath chosenFolder;
  bool bLatest = true;
  VCM::CString strChosenChange;
  // The folder is checked before the header is touched, so a refusal leaves the side as it was. A
  // selection without stream info goes on to the empty-text test below.
  if (selector.GetSelectedStreamInfo(nStreamID, nFolderID, chosenFolder, bLatest, strChosenChange) &&
      VWX::CStreamCompareNode::RefusesFolder(chosenFolder.GeneratePath(L'/', false), pParent))
    return false;
  // The sheet's selection string has the header's own shape.
  const VCM::CString strHeader = selector.GetSelection();
  if (strHeader.empty())
    return false;
  SetHeaderString(strHeader);
  return true;
}

} // namespace VWC
} // namespace KOLVEX
