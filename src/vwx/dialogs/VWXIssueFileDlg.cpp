/*
 * Builds the attachment form from an XRC resource and carries its three texts in two sets of
 * members: the wxString ones, which validators tie to the controls, and the VCM::CString ones,
 * which the getters return. Both constructors end in CommonConstruct, and m_bAdd later decides
 * whether ShowModal runs the file browser first. DoBrowse and OnOK each copy the tied texts to the
 * returned ones. Only an OnOK that passes all its checks ends the dialog with wxID_OK.
 */
#include "VWXIssueFileDlg.h"

#include "VROMIMEEnum.h"
#include "VWXApplication.h"
#include "VWXIssueFileName.h"
#include "VWXIssueFileTypeDetector.h"
#include "VWXIssueFileTypes.h"
#include "VWXResourceFile.h"
#include "VWXSavePathAsker.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t PSZ_RES_ID[] = L"IssueFileDlg";

// Without an application no box is shown and the answer is wxID_CANCEL, so the replace question in
// OnOK then counts as refused.
int Tell(const wxString& strText, long nStyle, const wxString& strCaption = wxString(),
         const wxString& strRemembered = wxString())
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(VCM::CString(strText), nStyle, nullptr, VCM::CString(strCaption),
                                                VCM::CString(strRemembered))
                         : wxID_CANCEL;
}

} // namespace

CIssueFileDlg::CIssueFileDlg(wxWindow* pParent, VRO::CReposViewProxy* pReposView, const VRO::TIssueFile& file)
  : m_pReposView(pReposView),
    m_strNameText(wxString(file.strName)),
    m_strFileTypeText(wxString(file.strFileType)),
    m_bAdd(false),
    m_bLoaded(false)
{
  CommonConstruct(pParent);
}

CIssueFileDlg::CIssueFileDlg(wxWindow* pParent, VRO::CReposViewProxy* pReposView)
  : m_pReposView(pReposView), m_bAdd(true), m_bLoaded(false)
{
  CommonConstruct(pParent);
}

CIssueFileDlg::~CIssueFileDlg() {}

void CIssueFileDlg::CommonConstruct(wxWindow* pParent)
{
  {
    // Silences wx logging just while the resource is loaded. The block must end before the
    // wxLogError below, or that message would be swallowed too.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"Missing resource '%s'", PSZ_RES_ID);
    return;
  }
  m_bLoaded = true;
  Bind(wxEVT_BUTTON, &CIssueFileDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CIssueFileDlg::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_BUTTON, &CIssueFileDlg::OnBrowse, this, XRCID("btnBrowse"));
  if (wxWindow* pName = FindWindow(XRCID("edtName")))
    pName->SetValidator(wxGenericValidator(&m_strNameText));
  if (wxChoice* pType = wxDynamicCast(FindWindow(XRCID("cmbFileType")), wxChoice))
  {
    // The entries must be in place before TransferDataToWindow, because the validator selects the
    // entry whose text equals m_strFileTypeText and can select nothing in an empty list.
    PopulateFileTypes(pType);
    pType->SetValidator(wxGenericValidator(&m_strFileTypeText));
  }
  if (wxWindow* pPath = FindWindow(XRCID("edtPath")))
    pPath->SetValidator(wxGenericValidator(&m_strPathText));
  TransferDataToWindow();
  SetSize(wxSize(WIDTH, HEIGHT));
  SetTitle(L"File Attachment");
}

void CIssueFileDlg::PopulateFileTypes(wxChoice* pChoice)
{
  VRO::CMIMEEnum* pTypes = CIssueFileTypes::Of(m_pReposView);
  if (pTypes == nullptr)
    return;
  VDB::TMIMERecord type;
  unsigned int nPosition = 0;
  for (bool bMore = pTypes->GetFirst(type, nPosition); bMore; bMore = pTypes->GetNext(type, nPosition))
    pChoice->Append(wxString(type.Type));
}

int CIssueFileDlg::ShowModal()
{
  if (!m_bLoaded)
    return wxID_CANCEL;
  // A new attachment needs its file first, so a cancelled browser ends the call before the form
  // appears.
  if (m_bAdd && !DoBrowse())
    return wxID_CANCEL;
  return CDialog::ShowModal();
}

bool CIssueFileDlg::DoBrowse()
{
  // Fetches what the user has typed so far; otherwise the TransferDataToWindow at the end would
  // overwrite it with older texts.
  TransferDataFromWindow();
  CFileAsk dialog(this, wxFileSelectorPromptStr, wxEmptyString, m_strNameText, wxFileSelectorDefaultWildcardStr,
                  wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
  wxString strChosen;
  if (!CSavePathAsker::Ask(dialog, strChosen))
    return false;
  m_strPathText = strChosen;
  m_strPath = VCM::CString(strChosen);
  // Only empty texts get a proposal: choosing /tmp/log.txt for an empty name gives log.txt, while
  // a name already entered stays. The name is settled before the type, since DetectFileType reads
  // m_strNameText.
  if (m_strNameText.empty())
    m_strNameText = wxFileName(strChosen).GetFullName();
  if (m_strFileTypeText.empty())
    DetectFileType();
  m_strName = VCM::CString(m_strNameText);
  m_strFileType = VCM::CString(m_strFileTypeText);
  TransferDataToWindow();
  return true;
}

void CIssueFileDlg::DetectFileType()
{
  VRO::CMIMEEnum* pTypes = CIssueFileTypes::Of(m_pReposView);
  if (pTypes == nullptr)
    return;
  VCM::CArray<VDB::TMIMERecord> aTypes;
  VDB::TMIMERecord type;
  unsigned int nPosition = 0;
  for (bool bMore = pTypes->GetFirst(type, nPosition); bMore; bMore = pTypes->GetNext(type, nPosition))
    aTypes.Add(type);
  // The type is judged from the attachment's name, which may differ from the local file's, and
  // from the encoding detected for the local path.
  m_strFileTypeText = wxString(CIssueFileTypeDetector::Detect(
    aTypes, VCM::CString(m_strNameText), CIssueFileTypeDetector::DetectEncoding(VCM::CString(m_strPathText))));
}

void CIssueFileDlg::OnOK(wxCommandEvent&)
{
  if (!TransferDataFromWindow())
    return;
  m_strName = VCM::CString(m_strNameText);
  m_strFileType = VCM::CString(m_strFileTypeText);
  m_strPath = VCM::CString(m_strPathText);
  if (m_strName.empty())
  {
    Tell(L"You must specify the file name", wxOK | wxICON_EXCLAMATION);
    return;
  }
  if (!CIssueFileName::IsValid(m_strName))
  {
    Tell(wxString(CIssueFileName::Refusal(m_strName)), wxOK | wxICON_EXCLAMATION);
    return;
  }
  if (m_strFileType.empty())
  {
    Tell(L"You must specify the file type", wxOK | wxICON_EXCLAMATION);
    return;
  }
  // An empty path on an existing attachment means that only its name or type changes, so there is
  // nothing to confirm. With a path, any answer but wxID_OK keeps the form open.
  if (!m_bAdd && !m_strPath.empty() &&
      Tell(wxString::Format(L"Are you sure that you want to replace the contents of the issue file '%s' with the "
                            L"contents of the file '%s'?",
                            m_strNameText, m_strPathText),
           wxOK | wxCANCEL | wxICON_QUESTION, L"Updating Issue File", L"MsgUpdatingIssueFileConfirmation") != wxID_OK)
    return;
  EndModal(wxID_OK);
}

void CIssueFileDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

void CIssueFileDlg::OnBrowse(wxCommandEvent&)
{
  DoBrowse();
}

} // namespace VWX
} // namespace KOLVEX
