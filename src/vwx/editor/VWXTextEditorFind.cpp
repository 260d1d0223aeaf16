// The text editor's searches: find next and previous with one wrap around
// the document and the start point of the search, the find and replace
// dialogs, and go to line.

#include "VWXTextEditorCtrl.h"

#include "VWXApplication.h"
#include "VWXFindDlg.h"
#include "VWXGotoLineDlg.h"

#include <wx/log.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t CAPTION[] = L"Find";
const wchar_t CANNOT_FIND[] = L"Cannot find '%s'";
const wchar_t CANNOT_FIND_NAME[] = L"MsgFindCannotFind";
const wchar_t START_REACHED[] = L"Find reached the start point of the search";
const wchar_t START_REACHED_DOWN_NAME[] = L"MsgFindReachedStartPoint";
const wchar_t START_REACHED_UP_NAME[] = L"MsgFindReachedStartPoint2";
const wchar_t REPLACE_TITLE[] = L"Replace dialog";
const wchar_t UNKNOWN_EVENT[] = L"Unknown find dialog event!";

void ShowInformation(const wxString& strText, const wchar_t* pszName)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_INFORMATION, nullptr, VCM::CString(CAPTION),
                         VCM::CString(pszName));
}

// Whether a search from anchor a0 to the occurrence ending at a1 went past
// the start point S.
bool PassedStart(bool bDown, int a0, int a1, int S)
{
  if (bDown)
    return (a0 < S && a1 >= S) || (a1 < a0 && (a1 >= S || a0 < S));
  return (a0 > S && a1 <= S) || (a1 > a0 && (a1 <= S || a0 > S));
}

} // namespace

// The styled-text search selects what it finds with the caret at the
// start and the anchor at the end, so the anchor is where the next
// search down begins.
int CTextEditorCtrl::SearchWrapping(bool bDown, int nFrom)
{
  GotoPos(nFrom);
  SearchAnchor();
  int nFound = bDown ? SearchNext(m_nFindFlags, m_strFindText) : SearchPrev(m_nFindFlags, m_strFindText);
  if (nFound >= 0)
    return nFound;
  GotoPos(bDown ? 0 : GetLength());
  SearchAnchor();
  return bDown ? SearchNext(m_nFindFlags, m_strFindText) : SearchPrev(m_nFindFlags, m_strFindText);
}

bool CTextEditorCtrl::DoFind(bool bDown)
{
  if (m_pFindDlg != nullptr)
    m_strFindText = m_pFindDlg->GetSrchTxt();
  if (m_strFindText.empty())
    return false;
  const int a0 = GetAnchor();
  const int s0 = GetSelectionStart();
  const int e0 = GetSelectionEnd();
  int nFrom = 0;
  if (bDown)
    nFrom = m_bStartReached ? a0 + 1 : a0;
  else
    nFrom = (m_bStartReached ? a0 : GetCurrentPos()) - 1;
  if (SearchWrapping(bDown, std::max(0, std::min(nFrom, GetLength()))) < 0)
  {
    GotoPos(a0);
    ShowInformation(wxString::Format(CANNOT_FIND, static_cast<const wxString&>(m_strFindText)), CANNOT_FIND_NAME);
    return false;
  }
  const int a1 = GetAnchor();
  if (m_bStartReached || !PassedStart(bDown, a0, a1, m_nSearchStart))
  {
    m_bStartReached = false;
    EnsureCaretVisible();
    return true;
  }
  SetSelection(s0, e0);
  EnsureCaretVisible();
  m_bStartReached = true;
  ShowInformation(START_REACHED, bDown ? START_REACHED_DOWN_NAME : START_REACHED_UP_NAME);
  return true;
}

void CTextEditorCtrl::FindText(const VCM::CString& strText, unsigned int nLine)
{
  m_strFindText = strText;
  m_nFindFlags = 0;
  if (nLine != 0)
    GotoLine(static_cast<int>(nLine) - 1);
  DoFind(true);
}

void CTextEditorCtrl::OnFindNext(wxCommandEvent& /*event*/)
{
  DoFind(true);
}

void CTextEditorCtrl::OnFindPrev(wxCommandEvent& /*event*/)
{
  DoFind(false);
}

void CTextEditorCtrl::OnFind(wxCommandEvent& /*event*/)
{
  if (m_pFindDlg != nullptr)
  {
    m_pFindDlg->SetFocus();
    return;
  }
  SetFocus();
  m_pFindDlg = new CFindDlg(this);
  m_pFindDlg->ShowFindDlg(GetSelectedText());
}

void CTextEditorCtrl::OnFindDialog(wxFindDialogEvent& event)
{
  const wxEventType nType = event.GetEventType();
  if (nType == wxEVT_FIND)
  {
    m_nSearchStart = GetAnchor();
    m_strFindText = event.GetFindString();
    m_nFindFlags = event.GetFlags();
    DoFind((m_nFindFlags & wxFR_DOWN) != 0);
  }
  else if (nType == wxEVT_FIND_NEXT)
  {
    m_nFindFlags = event.GetFlags();
    DoFind((m_nFindFlags & wxFR_DOWN) != 0);
  }
  else if (nType == wxEVT_FIND_REPLACE || nType == wxEVT_FIND_REPLACE_ALL)
    ReplaceFound(event, nType == wxEVT_FIND_REPLACE_ALL);
  else if (nType == wxEVT_FIND_CLOSE)
    ForgetFindDialog(event.GetEventObject());
  else
    wxLogError(UNKNOWN_EVENT);
}

// With match case the selection must be the find text exactly; without,
// in any case. Each search starts after what was put in, so a replacement
// that holds the find text cannot loop.
void CTextEditorCtrl::ReplaceFound(const wxFindDialogEvent& event, bool bAll)
{
  const wxString strFind = event.GetFindString();
  const int nFlags = event.GetFlags();
  const bool bMatchCase = (nFlags & wxFR_MATCHCASE) != 0;
  if (bAll)
    GotoPos(0);
  for (;;)
  {
    const wxString strSelected = GetSelectedText();
    if (!strSelected.empty() && strSelected.IsSameAs(strFind, bMatchCase))
      ReplaceSelection(event.GetReplaceString());
    GotoPos(GetAnchor());
    SearchAnchor();
    if (SearchNext(nFlags, strFind) < 0 || !bAll)
      return;
  }
}

// The find dialog is no replace dialog, so the event's object, not its
// dialog, tells the two apart.
void CTextEditorCtrl::ForgetFindDialog(wxObject* pSender)
{
  if (pSender != nullptr && pSender == m_pReplaceDlg)
  {
    wxFindReplaceDialog* pDialog = m_pReplaceDlg;
    m_pReplaceDlg = nullptr;
    pDialog->Destroy();
    return;
  }
  m_pFindDlg = nullptr;
}

void CTextEditorCtrl::OnReplace(wxCommandEvent& /*event*/)
{
  if (m_pReplaceDlg != nullptr)
  {
    m_pReplaceDlg->Destroy();
    m_pReplaceDlg = nullptr;
    return;
  }
  m_pReplaceDlg = new wxFindReplaceDialog(this, &m_tFindReplaceData, REPLACE_TITLE, wxFR_REPLACEDIALOG);
  m_pReplaceDlg->Show();
}

void CTextEditorCtrl::OnGotoLine(wxCommandEvent& /*event*/)
{
  CGotoLineDlg tDialog(this);
  tDialog.SetLine(GetCurrentLine() + 1, 0);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  const long nLine = tDialog.GetLine();
  GotoLine(static_cast<int>(std::min<long>(std::max<long>(nLine - 1, 0), GetLineCount() - 1)));
}

void CTextEditorCtrl::OnUpdateFind(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

void CTextEditorCtrl::OnUpdateFindNext(wxUpdateUIEvent& event)
{
  event.Enable(!m_strFindText.empty());
}

void CTextEditorCtrl::OnUpdateFindPrev(wxUpdateUIEvent& event)
{
  event.Enable(!m_strFindText.empty());
}

void CTextEditorCtrl::OnUpdateReplace(wxUpdateUIEvent& event)
{
  event.Enable(!GetReadOnly());
}

} // namespace VWX
} // namespace KOLVEX
