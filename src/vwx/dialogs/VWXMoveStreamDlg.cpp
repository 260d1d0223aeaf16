#include "VWXMoveStreamDlg.h"

#include "VDBStreamRecord.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamCalls.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXMsgBox.h"
#include "VWXFrame.h"
#include "VWXResourceFile.h"
#include "VWXStreamTreeCtrl.h"
#include "VWXWindow.h"

#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

// What the pickers' owners pass; the picker keeps it unapplied.
const long PICKER_STYLE = 5;
// OK with a warning sign.
const long REFUSAL_STYLE = wxOK | wxICON_WARNING;
// Yes and No, No the default, with a question mark.
const long QUESTION_STYLE = wxYES | wxNO | wxNO_DEFAULT | wxICON_QUESTION;
const int SIZE = 420;

} // namespace

const wchar_t CMoveStreamDlg::PSZ_RES_ID[] = L"MoveStream";
const wchar_t CMoveStreamDlg::PSZ_MSG_NAME[] = L"MsgMoveStream";

CMoveStreamDlg::CMoveStreamDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream)
  : m_tStream(stream), m_pRepos(pRepos)
{
  {
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"The dialog '%s' could not be loaded.", PSZ_RES_ID);
    return;
  }
  m_pTree = new CStreamTreeCtrl(this, pRepos, stream.nParentID, CStreamTreeCtrl::MODE_FOLDER, PICKER_STYLE);
  CWindow::AttachCtrl(L"lstStreamFolders", m_pTree);
  m_pName = wxDynamicCast(FindWindow(XRCID("edtStreamName")), wxTextCtrl);
  if (m_pName != nullptr)
    m_pName->ChangeValue(stream.strName);
  Bind(wxEVT_BUTTON, &CMoveStreamDlg::OnBtnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CMoveStreamDlg::OnBtnCancel, this, XRCID("btnCancel"));
  SetSize(wxSize(SIZE, SIZE));
  Layout();
}

CMoveStreamDlg::~CMoveStreamDlg() {}

int CMoveStreamDlg::ShowModal()
{
  return m_pTree != nullptr && m_pName != nullptr ? CDialog::ShowModal() : wxID_CANCEL;
}

bool CMoveStreamDlg::IsParentFolder(unsigned int nID, unsigned int nCandidate, VRO::CStreamEnum* pStreams)
{
  if (pStreams == nullptr)
    return nID == nCandidate;
  const int nBound = pStreams->GetCount();
  VRO::TStream stream;
  for (int nStep = 0; nStep <= nBound; ++nStep)
  {
    if (nID == nCandidate)
      return true;
    if (!pStreams->GetByID(nID, stream))
      return false;
    if (stream.nParentID == nCandidate)
      return true;
    nID = stream.nParentID;
  }
  return false;
}

void CMoveStreamDlg::Refuse(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, REFUSAL_STYLE, nullptr, VCM::CString(), VCM::CString());
}

VCM::CString CMoveStreamDlg::BuildQuestion(const VCM::CString& strNewName, unsigned int nDestID,
                                           const VCM::CString& strDestName) const
{
  const wxString& strOld = m_tStream.strName;
  const wxString& strNew = strNewName;
  const wxString& strDest = strDestName;
  wxString strQuestion;
  if (strNew != strOld)
    strQuestion += wxString::Format(L" '%s' will be renamed to '%s'.\n\n", strOld, strNew);
  if (nDestID != m_tStream.nParentID)
    strQuestion += wxString::Format(L" '%s' will be moved to '%s'.\n\n", strNew, strDest);
  strQuestion += L"Are you sure you want to continue?";
  return VCM::CString(strQuestion);
}

bool CMoveStreamDlg::Confirm(const VCM::CString& strQuestion) const
{
  CMessageBox::ForgetRememberedNo(PSZ_MSG_NAME);
  return wxGetApp().DisplayMessage(strQuestion, QUESTION_STYLE, nullptr, L"Move Stream", PSZ_MSG_NAME) == wxID_YES;
}

void CMoveStreamDlg::ReportFailure(uint8_t nStatus) const
{
  const wchar_t* pszFormat = nStatus == VRO::CStreamCalls::STATUS_DENIED
                               ? L"Failed to move '%s'. You do not have the necessary permissions."
                               : L"Failed to move '%s'. Check the event log for further details.";
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(wxString::Format(pszFormat, static_cast<const wxString&>(m_tStream.strName)), false);
}

void CMoveStreamDlg::OnBtnOK(wxCommandEvent&)
{
  if (m_pTree == nullptr || m_pName == nullptr || !m_pTree->ValidateAndWarnUser(false))
    return;
  const unsigned int nDestID = m_pTree->GetStreamID();
  const VCM::CString strDestName = m_pTree->GetStreamName();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pRepos != nullptr ? m_pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  const VCM::CString strNewName(m_pName->GetValue());
  if (strNewName == m_tStream.strName && nDestID == m_tStream.nParentID)
    return Refuse(L"No changes have been made");
  if (strNewName.empty() || !VDB::TStreamRecord::IsValidName(strNewName))
    return Refuse(L"An invalid name has been entered");
  if (m_tStream.bFolder && IsParentFolder(nDestID, m_tStream.nID, pStreams))
    return Refuse(L"You cannot move a stream folder to be a child of itself or one of its children.");
  if (!Confirm(BuildQuestion(strNewName, nDestID, strDestName)))
    return;
  const uint8_t nStatus = pStreams->MoveStream(m_tStream.nID, nDestID, strNewName);
  if (nStatus == 0)
    EndModal(wxID_OK);
  else
    ReportFailure(nStatus);
}

void CMoveStreamDlg::OnBtnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
