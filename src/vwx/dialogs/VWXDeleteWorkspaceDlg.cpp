#include "VWXDeleteWorkspaceDlg.h"

#include "VROOptionsConfig.h"
#include "VWXApplication.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

CDeleteWorkspaceDlg::CDeleteWorkspaceDlg(wxWindow* pParent, const VCM::CString& strWorkspaceName,
                                         const VCM::CString& strFilesQuestion)
  : CMessageBoxBase(pParent, L"Delete Workspace",
                    VCM::CString(wxString::Format(L"Are you sure you want to delete the Workspace '%s'?",
                                                  static_cast<const wxString&>(strWorkspaceName))),
                    wxOK | wxCANCEL | wxICON_EXCLAMATION, VCM::CString(), VCM::CString(), VCM::CString()),
    m_bDeleteFiles(false), m_bDeleteParentFolders(false), m_strFilesQuestion(strFilesQuestion)
{
  VRO::COptionsConfig options;
  m_bDeleteFiles = options.GetDeleteWSFiles();
  m_bDeleteParentFolders = m_bDeleteFiles && options.GetDeleteWSParentFolders();
}

bool CDeleteWorkspaceDlg::Initialise(int& /*nResult*/)
{
  AddCheckbox(ID_DELETE_FILES, m_strFilesQuestion, m_bDeleteFiles);
  AddCheckbox(ID_DELETE_PARENTS, L"Delete &empty parent folders?", m_bDeleteParentFolders);
  EnableCheckbox(ID_DELETE_PARENTS, m_bDeleteFiles);
  return false;
}

void CDeleteWorkspaceDlg::CheckboxClicked(const int& nId, bool bChecked)
{
  if (nId != ID_DELETE_FILES)
    return;
  m_bDeleteFiles = bChecked;
  EnableCheckbox(ID_DELETE_PARENTS, bChecked);
  if (!bChecked)
  {
    SetCheckboxValue(ID_DELETE_PARENTS, false);
    m_bDeleteParentFolders = false;
  }
}

bool CDeleteWorkspaceDlg::ValidateOK()
{
  m_bDeleteFiles = GetCheckboxValue(ID_DELETE_FILES);
  m_bDeleteParentFolders = GetCheckboxValue(ID_DELETE_PARENTS);
  if (m_bDeleteFiles && !ConfirmFiles())
  {
    SetCheckboxValue(ID_DELETE_FILES, false);
    SetCheckboxValue(ID_DELETE_PARENTS, false);
    EnableCheckbox(ID_DELETE_PARENTS, false);
    m_bDeleteFiles = false;
    m_bDeleteParentFolders = false;
    return false;
  }
  // Kept only for a box that closes: a refused second question must not
  // leave the files ticked for the next workspace.
  VRO::COptionsConfig options;
  options.SetDeleteWSFiles(m_bDeleteFiles);
  options.SetDeleteWSParentFolders(m_bDeleteParentFolders);
  return true;
}

// Asked every time: a remembered Yes would delete a workspace's files
// unasked, so the question has no name to remember an answer under.
bool CDeleteWorkspaceDlg::ConfirmFiles() const
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr &&
         pApp->DisplayMessage(VCM::CString(L"Are you sure you want to " + GetSecondQuestion()),
                              wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, nullptr, L"Delete All Files & Folders",
                              VCM::CString()) == wxID_YES;
}

// The capitalised question reads on as the end of the sentence.
wxString CDeleteWorkspaceDlg::GetSecondQuestion() const
{
  wxString strQuestion = m_strFilesQuestion;
  if (!strQuestion.empty())
    strQuestion[0] = wxTolower(strQuestion[0]);
  return strQuestion;
}

} // namespace VWX
} // namespace KOLVEX
