#include "VWCGuiStreamData.h"

#include "VROReposViewProxy.h"
#include "VWCStreamSelector.h"
#include "VWXReposNodeFactory.h"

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
  // The sheet's selection string has the header's own shape.
  const VCM::CString strHeader = selector.GetSelection();
  if (strHeader.empty())
    return false;
  SetHeaderString(strHeader);
  return true;
}

} // namespace VWC
} // namespace KOLVEX
