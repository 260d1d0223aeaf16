#include "VWXStreamSelectionDlg.h"

#include "VWXStreamSelectionPanel.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Streams can be picked; the project items' pages, when the repository has
// them, list versions, features and releases, and come first when they
// alone hold the preselected stream.
const uint32_t PICKER_FLAGS = 0xC164;

} // namespace

CStreamSelectionDlg::CStreamSelectionDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID)
  : CStreamPickerDlg(pParent, L"StreamSelection"), m_nStreamID(nStreamID)
{
  m_pPanel = new CStreamSelectionPanel(IsLoaded() ? static_cast<wxWindow*>(this) : pParent, pFactory, PICKER_FLAGS);
  Attach(m_pPanel);
}

void CStreamSelectionDlg::OnPreModal()
{
  CDialog::OnPreModal();
  m_pPanel->Initialise();
  m_pPanel->SetSelection(m_nStreamID, VCM::CFilePath());
}

bool CStreamSelectionDlg::OnOk()
{
  unsigned int nItemID = 0;
  return m_pPanel->GetSelectedStream(m_nStreamID, nItemID);
}

} // namespace VWX
} // namespace KOLVEX
