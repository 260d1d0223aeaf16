#include "VWXStreamFolderSelectionDlg.h"

#include "VWXStreamFolderTreeCtrl.h"

namespace KOLVEX {
namespace VWX {

CStreamFolderSelectionDlg::CStreamFolderSelectionDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos,
                                                     unsigned int nStreamID, VCM::CString strRootLabel,
                                                     VCM::CString strFolder)
  : CStreamPickerDlg(pParent, L"StreamFolderSelection"),
    m_nStreamID(nStreamID),
    m_strRootLabel(strRootLabel),
    m_strFolder(strFolder)
{
  m_pTree = new CStreamFolderTreeCtrl(IsLoaded() ? static_cast<wxWindow*>(this) : pParent, pRepos, true, false);
  Attach(m_pTree);
}

void CStreamFolderSelectionDlg::OnPreModal()
{
  CDialog::OnPreModal();
  m_pTree->RefreshFolders(m_nStreamID, m_strRootLabel, m_strFolder);
}

VCM::CString CStreamFolderSelectionDlg::GetStreamFolderPath() const
{
  return m_pTree->GetSelectedPath();
}

} // namespace VWX
} // namespace KOLVEX
