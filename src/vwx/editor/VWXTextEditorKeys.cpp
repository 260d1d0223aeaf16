// Keys of the text editor: a key that would change a read-only file's text
// offers to check the file out of its workspace, or to make it writable
// when it is checked out already; any other key goes on as it came.

#include "VWXTextEditorCtrl.h"

#include "VCMFileAccess.h"
#include "VRWChangeProxy.h"
#include "VRWFile.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t NOT_IN_WORKSPACE[] = L"File '%s' is read-only.";
const wchar_t ASK_WRITABLE[] = L"'%s' is checked out but read-only. Do you want to make the file writable?";
const wchar_t WRITABLE_CAPTION[] = L"Make File Writable";
const wchar_t WRITABLE_NAME[] = L"MsgEditorMakeFileWritable";
const wchar_t WRITABLE_FAILED[] = L"Failed to make '%s' writable.";
const wchar_t ASK_CHECKOUT[] = L"'%s' is read-only. Do you want to check the file out?";
const wchar_t CHECKOUT_CAPTION[] = L"Checkout File";
const wchar_t CHECKOUT_NAME[] = L"MsgEditorCheckoutFile";
const wchar_t CHECKOUT_FAILED[] = L"Failed to checkout '%s'.";

// EditFile's options: ask the server for the head first.
const unsigned int CHECKOUT_OPTIONS = 8;
// Yes and No, No the default, the question icon.
const long QUESTION_STYLE = wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION;

} // namespace

// Key-down codes name the key and not the character, so A gives 65 with or without Shift. The
// range 32 to 126 covers the printable ASCII keys; arrows and function keys have higher codes and
// fail the test.
bool CTextEditorCtrl::IsEditKeyCode(const wxKeyEvent& event)
{
  // Shortcuts such as Ctrl+C count as no edit, so copying from a read-only text raises no
  // question.
  if (event.ControlDown() || event.AltDown())
    return false;
  const int nKey = event.GetKeyCode();
  return (nKey >= 32 && nKey <= 126) || nKey == WXK_RETURN || nKey == WXK_BACK || nKey == WXK_TAB ||
         nKey == WXK_DELETE;
}

void CTextEditorCtrl::OnKeyDown(wxKeyEvent& event)
{
  const bool bEdit = IsEditKeyCode(event);
  if (!GetReadOnly() || !bEdit)
  {
    event.Skip();
    return;
  }
  // Returning without Skip swallows the key, so a text that may not be edited ignores typing
  // without a message.
  if (!m_bAllowEdit)
    return;
  OfferEdit();
  SetFocus();
  // OfferEdit reports its outcome only through the control's read-only flag. If the flag was
  // cleared, the key that raised the question goes on and is typed; otherwise it is dropped.
  if (!GetReadOnly())
    event.Skip();
}

void CTextEditorCtrl::OfferEdit()
{
  const int nStart = GetSelectionStart();
  const int nEnd = GetSelectionEnd();
  bool bReadOnly = false;
  // The disk is asked again because the file's attribute may have changed since it was loaded. A
  // file that is writable by now unlocks the control with no question.
  VCM::CheckFileExists(m_strFilePath.wc_str(), &bReadOnly);
  if (!bReadOnly)
    SetReadOnly(false);
  else if (!m_tWorkspace.IsOk() || m_tWorkspacePath.IsEmpty())
    Warn(NOT_IN_WORKSPACE);
  else
    OfferCheckout();
  if (GetReadOnly())
    return;
  SetSelection(nStart, nEnd);
  SetSelectionEnd(nEnd);
}

void CTextEditorCtrl::OfferCheckout()
{
  // Relies on OfferEdit having found m_tWorkspace set and the workspace path not empty, as the
  // pointer is used at once.
  VRW::CWorkspacePtr tWorkspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> tProxy = tWorkspace->GetChangeProxy(nullptr, true);
  if (!tProxy.IsOk())
    return;
  const VRW::TObjectInvokeRef<VRW::CFile> tFile = tWorkspace->GetFile(m_tWorkspacePath);
  // A file already being changed needs no second checkout, only write permission. A path for which
  // GetFile gives nothing goes on to the checkout question.
  if (tFile.IsOk() && (tFile->GetStatus(nullptr) & VRW::CFile::STATE_BEING_CHANGED) != 0)
  {
    OfferMakeWritable();
    return;
  }
  if (!Ask(ASK_CHECKOUT, CHECKOUT_CAPTION, CHECKOUT_NAME))
    return;
  VCM::CFilePath tPath(m_tWorkspacePath);
  const VRW::TFileResult nResult = tProxy->EditFile(tPath, CHECKOUT_OPTIONS, nullptr, VCM::CString(), false);
  if (nResult == VRW::frSuccess)
  {
    if (!tProxy->Commit(false))
      SetReadOnly(false);
    if (m_pMappingFactory != nullptr)
      m_pMappingFactory->Refresh(true);
  }
  else if (nResult == VRW::frAlreadyCheckedOut && VCM::MakeFileWritable(m_strFilePath.wc_str(), nullptr))
    SetReadOnly(false);
  // One test covers the failing outcomes above, since a branch that succeeds clears the read-only
  // flag.
  if (GetReadOnly())
    Warn(CHECKOUT_FAILED);
}

void CTextEditorCtrl::OfferMakeWritable()
{
  if (!Ask(ASK_WRITABLE, WRITABLE_CAPTION, WRITABLE_NAME))
    return;
  if (VCM::MakeFileWritable(m_strFilePath.wc_str(), nullptr))
    SetReadOnly(false);
  else
    Warn(WRITABLE_FAILED);
}

// The format must hold exactly one %s, which takes the file path.
void CTextEditorCtrl::Warn(const wchar_t* pszFormat)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(wxString::Format(pszFormat, static_cast<const wxString&>(m_strFilePath))), wxOK | wxICON_WARNING, nullptr,
                         VCM::CString(), VCM::CString());
}

bool CTextEditorCtrl::Ask(const wchar_t* pszFormat, const wchar_t* pszCaption, const wchar_t* pszName)
{
  // With no application object there is nobody to ask, which counts as No.
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr &&
         pApp->DisplayMessage(VCM::CString(wxString::Format(pszFormat, static_cast<const wxString&>(m_strFilePath))), QUESTION_STYLE, nullptr,
                              VCM::CString(pszCaption), VCM::CString(pszName)) == wxID_YES;
}

} // namespace VWX
} // namespace KOLVEX
