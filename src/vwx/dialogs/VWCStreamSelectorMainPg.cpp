/*
 * Lets the user pick a stream, folder or project item in a panel, and with it either the latest
 * state or a changeset. The changeset text lives in the caller's string: the text box's validator,
 * the chooser dialog and the queries work on that one object. GetSelectionString() needs the
 * repository online to build a path and check the changeset, while GetSelectedStreamInfo() reports
 * the panel's numbers without fetching a view itself.
 */
#include "VWCStreamSelectorMainPg.h"

#include "KVXBaseException.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXDlgSelectChangeset.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWindow.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace KOLVEX {
namespace VWC {

namespace {

using VWX::CStreamSelectionInterface;

// Streams and the folders inside them; with project items, also the
// project's versions, features and releases.
const uint32_t FLAGS_STREAMS = CStreamSelectionInterface::SELECT_STREAMS | CStreamSelectionInterface::SELECT_FOLDERS;
const uint32_t FLAGS_PROJECT_ITEMS = FLAGS_STREAMS | CStreamSelectionInterface::SELECT_VERSIONS |
                                     CStreamSelectionInterface::SELECT_FEATURES |
                                     CStreamSelectionInterface::SELECT_RELEASES;
const int PANEL_MIN_SIZE = 200;
// For a stream path S, folder F and changeset 42 the marks give S`F^42; with the latest state the
// part from ^ on is absent, and a whole stream has no ` part.
const wchar_t FOLDER_MARK = L'`';
const wchar_t CHANGESET_MARK = L'^';
// The submitted changesets of the stream itself.
const uint32_t SUBMITTED_OF_STREAM = 3;

// The repository's view while it is online; empty otherwise, and when the
// server went away just now.
VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(VWX::CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pProxy == nullptr)
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  try
  {
    return pProxy->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    // A fault here counts as being offline, so callers have only IsOk() to test.
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  }
}

VCM::CString Joined(const VCM::CString& strLeft, wchar_t cMark, const VCM::CString& strRight)
{
  VCM::CString strOut;
  strOut.DoFormatUnicode(L"%s%c%s", strLeft.wc_str(), cMark, strRight.wc_str());
  return strOut;
}

} // namespace

// Keeps the addresses of the caller's three objects, so these must outlive the page. No control
// exists yet: until OnCreateControls() runs, the queries answer false for want of a panel.
CStreamSelectorMainPg::CStreamSelectorMainPg(VWX::CPropertySheetBase* pSheet, VWX::CReposNodeFactory* pFactory,
                                             bool bProjectItems, VCM::CFilePath& streamPath, VCM::CFilePath& folderPath,
                                             VCM::CString& strChangeset)
  : VWX::CPropertySheetPageBase(pSheet, VCM::CString(L"StreamSelectorMainPg")),
    m_pFactory(pFactory),
    m_bProjectItems(bProjectItems),
    m_pPanel(nullptr),
    m_pStreamPath(&streamPath),
    m_pFolderPath(&folderPath),
    m_pChangeset(&strChangeset),
    m_pLatest(nullptr),
    m_pSelected(nullptr),
    m_pChangesetBox(nullptr),
    m_pChangesetButton(nullptr)
{
}

void CStreamSelectorMainPg::OnCreateControls()
{
  InitialiseResources();
}

void CStreamSelectorMainPg::InitialiseResources()
{
  VRO::CReposViewProxy* pProxy = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  // Project items are offered only when the caller asked for them and the repository has them.
  const uint32_t nFlags =
    m_bProjectItems && pProxy != nullptr && pProxy->HasProjectItems() ? FLAGS_PROJECT_ITEMS : FLAGS_STREAMS;
  m_pPanel = new VWX::CStreamSelectionPanel(this, m_pFactory, nFlags);
  m_pPanel->SetMinSize(wxSize(PANEL_MIN_SIZE, PANEL_MIN_SIZE));
  m_pPanel->Initialise();
  if (!m_pStreamPath->IsEmpty())
    m_pPanel->SetSelection(*m_pStreamPath, *m_pFolderPath);
  VWX::CWindow::AttachCtrl(L"wndStreams", m_pPanel);

  m_pLatest = dynamic_cast<wxRadioButton*>(FindWindow(L"btnLatestChange"));
  m_pSelected = dynamic_cast<wxRadioButton*>(FindWindow(L"btnSelectedChange"));
  m_pChangesetBox = dynamic_cast<wxTextCtrl*>(FindWindow(L"edtChangeset"));
  m_pChangesetButton = dynamic_cast<wxButton*>(FindWindow(L"btnChangeset"));
  if (m_pLatest == nullptr || m_pSelected == nullptr || m_pChangesetBox == nullptr || m_pChangesetButton == nullptr)
  {
    // Without all four the page offers the stream alone, at its latest state.
    m_pLatest = nullptr;
    // The panel keeps working; the null m_pLatest is what RadioSwitch() and UseLatestChangeset()
    // test, so the other three pointers are not looked at.
    return;
  }
  // The validator moves text between the box and the caller's string only when data is
  // transferred, not at each keystroke.
  m_pChangesetBox->SetValidator(wxTextValidator(wxFILTER_ASCII, static_cast<wxString*>(m_pChangeset)));
  m_pLatest->Bind(wxEVT_RADIOBUTTON, &CStreamSelectorMainPg::OnLatestChange, this);
  m_pSelected->Bind(wxEVT_RADIOBUTTON, &CStreamSelectorMainPg::OnSelectChange, this);
  m_pChangesetButton->Bind(wxEVT_BUTTON, &CStreamSelectorMainPg::OnSelectChangeButton, this);
  RadioSwitch(m_pChangeset->IsEmpty());
}

// Sets both buttons and the enabling together. In wxWidgets SetValue() raises no radio event, so
// calling this from the handlers can't loop back into them.
void CStreamSelectorMainPg::RadioSwitch(bool bLatest)
{
  if (m_pLatest == nullptr)
    return;
  m_pChangesetBox->Enable(!bLatest);
  m_pChangesetButton->Enable(!bLatest);
  m_pLatest->SetValue(bLatest);
  m_pSelected->SetValue(!bLatest);
}

bool CStreamSelectorMainPg::UseLatestChangeset() const
{
  return m_pLatest == nullptr || m_pLatest->GetValue();
}

void CStreamSelectorMainPg::OnLatestChange(wxCommandEvent& /*event*/)
{
  RadioSwitch(true);
}

void CStreamSelectorMainPg::OnSelectChange(wxCommandEvent& /*event*/)
{
  RadioSwitch(false);
}

void CStreamSelectorMainPg::OnSelectChangeButton(wxCommandEvent& /*event*/)
{
  // Typed text goes into the string first: the dialog is given that string, and the transfer back
  // at the end would otherwise overwrite the box with the older value.
  TransferDataFromWindow();
  unsigned int nStreamID = 0, nItemID = 0, nFolderID = 0;
  VCM::CFilePath folder;
  if (m_pPanel->GetSelectedStream(nStreamID, nItemID, nFolderID, folder) && nStreamID != 0)
  {
    VWX::CDlgSelectChangeset dialog(this, m_pFactory->GetReposView(), nStreamID, *m_pChangeset);
    if (dialog.ShowModal() == wxID_OK)
      *m_pChangeset = dialog.m_strSelectedChange;
  }
  TransferDataToWindow();
}

bool CStreamSelectorMainPg::GetSelectionString(VCM::CString& strOut)
{
  unsigned int nStreamID = 0, nItemID = 0, nFolderID = 0;
  VCM::CFilePath folder;
  if (m_pPanel == nullptr || !m_pPanel->GetSelectedStream(nStreamID, nItemID, nFolderID, folder))
    return false;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pFactory);
  if (!view.IsOk())
    return false;
  strOut.clear();
  // A project item wins over the stream: when its ID is set, stream and folder play no part in the
  // path, though the stream ID still serves the changeset search below.
  if (nItemID != 0)
  {
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view->GetStreamDataEnumForID(nItemID, false);
    VRO::TStreamData item;
    if (items.IsOk() && items->GetByID(nItemID, item))
      strOut = view->GetStreamDataStreamPath(item);
  }
  else if (nStreamID != 0)
  {
    VRO::CStreamEnum* pStreams = view->GetStreamEnum();
    if (pStreams != nullptr)
      strOut = pStreams->GetPathFromID(nStreamID, false);
    if (nFolderID != 0 && !strOut.IsEmpty())
      strOut = Joined(strOut, FOLDER_MARK, folder.GeneratePath(L'/', false));
  }
  // Judged before the changeset is joined on, because afterwards the string would hold at least
  // the mark and no longer show a missing path.
  const bool bOk = !strOut.IsEmpty();
  if (UseLatestChangeset())
    return bOk;
  if (m_pChangeset->IsEmpty())
    return false;
  VRO::TChange change;
  if (FindChangeset(m_pFactory, nStreamID, *m_pChangeset, change))
  {
    strOut = Joined(strOut, CHANGESET_MARK, *m_pChangeset);
    return bOk;
  }
  if (VWX::CApplication* pApp = VWX::CApplication::GetInstance())
    pApp->DisplayMessage(L"The selected changeset does not exist.", wxOK | wxICON_EXCLAMATION | wxCENTRE, this,
                         VCM::CString(), VCM::CString());
  return false;
}

bool CStreamSelectorMainPg::FindChangeset(VWX::CReposNodeFactory* pFactory, unsigned int nStreamID,
                                          const VCM::CString& strText, VRO::TChange& change)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(pFactory);
  if (!view.IsOk() || strText.IsEmpty())
    return false;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view->EnumSubmittedChanges(nStreamID, SUBMITTED_OF_STREAM, 0, false, VCM::CString());
  if (!changes.IsOk())
    return false;
  unsigned int nPosition = 0;
  // Matches the whole text exactly, so 42 does not find 142; records with ID 0 are passed over.
  // The caller's record is meaningful only after true.
  for (bool bMore = changes->GetFirst(change, nPosition); bMore; bMore = changes->GetNext(change, nPosition))
    if (change.nID != 0 && change.pszID == strText)
      return true;
  return false;
}

bool CStreamSelectorMainPg::GetSelectedStreamInfo(unsigned int& nStreamID, unsigned int& nFolderID,
                                                  VCM::CFilePath& folderPath, bool& bLatest, VCM::CString& strChangeset)
{
  if (m_pPanel == nullptr)
    return false;
  unsigned int nItemID = 0;
  if (!m_pPanel->GetSelectedStream(nStreamID, nItemID, nFolderID, folderPath))
    return false;
  bLatest = UseLatestChangeset();
  // Read from the string, not the box, so typed text counts only once it has been transferred. It
  // is handed over even when the latest state is chosen, so bLatest decides whether it matters.
  strChangeset = *m_pChangeset;
  return true;
}

VCM::CString CStreamSelectorMainPg::DisplayName(const VRO::TChange& change)
{
  // Without a display ID, an identifier of 42 is shown as "Changeset 42".
  if (!change.strDisplayID.IsEmpty())
    return change.strDisplayID;
  return VCM::CString(L"Changeset ") + change.pszID;
}

} // namespace VWC
} // namespace KOLVEX
