/*
 * Offers a stream picker for the merge's source and checks the choice when the user goes on. The
 * picker is made in OnCreateControls and not in the constructor, so the other methods cope with a
 * null panel until then. GetStreamID and GetStreamPath read the picker live.
 */
#include "VWXMergeWizStreamPage.h"

#include "VCMFilePath.h"
#include "VWXApplication.h"
#include "VWXMergeWizard.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int PICKER_MIN_SIZE = 200;

} // namespace

const wchar_t CMergeWizStreamPage::PSZ_SAME_STREAM_MSG[] = L"You cannot select the same stream as the destination.";

wxBEGIN_EVENT_TABLE(CMergeWizStreamPage, CWizardPage)
wxEND_EVENT_TABLE()

CMergeWizStreamPage::CMergeWizStreamPage(CMergeWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeStreamPg"), VCM::CString(L"Source Stream"),
                VCM::CString(L"Which stream would you like to merge changes from?")),
    m_pWizard(pWizard), m_pStreamPanel(nullptr)
{
}

void CMergeWizStreamPage::OnCreateControls()
{
  m_pStreamPanel = new CStreamSelectionPanel(this, m_pWizard->GetReposFactory(), PICKER_FLAGS);
  m_pStreamPanel->SetMinSize(wxSize(PICKER_MIN_SIZE, PICKER_MIN_SIZE));
  CWindow::AttachCtrl(L"lstStreams", m_pStreamPanel);
  m_pStreamPanel->Initialise();
}

// Going forward, the picker starts on the destination: the source is
// usually a stream beside it.
bool CMergeWizStreamPage::OnEnter(CWizard::TDirection nDirection)
{
  if (nDirection == CWizard::DIR_FORWARD && m_pStreamPanel != nullptr)
  {
    const VRO::TStreamData item = m_pWizard->GetStreamData();
    m_pStreamPanel->SetSelection(item, VCM::CFilePath());
  }
  return true;
}

bool CMergeWizStreamPage::OnExit(CWizard::TDirection nDirection)
{
  // Only a step forward is checked: going back must work with nothing chosen, for instance to
  // change the destination instead.
  if (nDirection != CWizard::DIR_FORWARD || m_pStreamPanel == nullptr)
    return true;
  unsigned int nStreamID = 0;
  unsigned int nItemID = 0;
  // The picker has told the user what is missing.
  if (!m_pStreamPanel->GetSelectedStream(nStreamID, nItemID))
    return false;
  // GetDstStreamID asks the destination page again, so a destination changed after going back is
  // the one compared. Source 12 with destination 12 is refused; with no destination chosen the
  // value is 0 and source 12 passes.
  if (nStreamID == m_pWizard->GetDstStreamID())
  {
    wxGetApp().DisplayMessage(PSZ_SAME_STREAM_MSG, wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr, VCM::CString(),
                              VCM::CString());
    return false;
  }
  return true;
}

// Returns 0 before the picker exists, which the wizard also uses for no source.
unsigned int CMergeWizStreamPage::GetStreamID() const
{
  return m_pStreamPanel != nullptr ? m_pStreamPanel->GetSelectedStreamID() : 0;
}

VCM::CString CMergeWizStreamPage::GetStreamPath() const
{
  return m_pStreamPanel != nullptr ? m_pStreamPanel->GetSelectedStreamPath() : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
