#include "VWXListLog.h"

#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXLogStatusEvent.h"

#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

#include <cwchar>

namespace KOLVEX {
namespace VWX {

// Both types come from the toolkit's counter in this one unit, so the
// order between them holds whatever order the units are initialised in.
wxDEFINE_EVENT(wxEVT_LISTLOG, CListLogEvent);
wxDEFINE_EVENT(wxEVT_LOGSTATUS, CLogStatusEvent);

namespace {

enum : int
{
  ID_CLEAR = 20109,
  ID_EXPORT = 20144
};

const int COLUMN_WIDTH = 100;
// Room for the row's picture and the margins around the text.
const int COLUMN_PADDING = 32;

int ImageOf(TListLogEvtType nType)
{
  switch (nType)
  {
  case LISTLOG_WARNING:
    return IMG_WARNING;
  case LISTLOG_ERROR:
    return IMG_ERROR;
  default:
    return IMG_INFORMATION;
  }
}

// Table entries for the client's own event classes.
#define KOLVEX_EVT(type, Class, func) \
  wx__DECLARE_EVT0(type, wxEVENT_HANDLER_CAST(void (wxEvtHandler::*)(Class&), func))

} // namespace

void (*CListLog::s_pfnErrorCB)(void*) = nullptr;
void* CListLog::s_pvErrorCBData = nullptr;

wxIMPLEMENT_CLASS(CListLog, CSavableListCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(CListLog, CSavableListCtrl)
  EVT_MENU(ID_CLEAR, CListLog::OnClear)
  EVT_MENU(ID_EXPORT, CListLog::OnExport)
  EVT_UPDATE_UI(ID_CLEAR, CListLog::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_EXPORT, CListLog::OnUpdateEnabled)
  EVT_CONTEXT_MENU(CListLog::OnContextMenu)
  KOLVEX_EVT(wxEVT_LISTLOG, CListLogEvent, CListLog::OnListLog)
wxEND_EVENT_TABLE()
// clang-format on

CListLog::CListLog(wxWindow* pParent)
  : CSavableListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxSIMPLE_BORDER | wxHSCROLL,
                     wxDefaultValidator, VCM::CString(wxListCtrlNameStr), 0),
    m_nMaxWidth(-1), m_nInfoCount(0), m_nWarningCount(0), m_nErrorCount(0), m_bNewErrorOrWarning(false), m_bMenuPending(false)
{
  Hide();
  CreateImageList();
  InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
}

void CListLog::CreateImageList()
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
}

void CListLog::LogInfo(const wchar_t* pszText)
{
  AddRow(pszText, LISTLOG_INFO);
}

void CListLog::LogWarning(const wchar_t* pszText)
{
  AddRow(pszText, LISTLOG_WARNING);
}

void CListLog::LogError(const wchar_t* pszText)
{
  AddRow(pszText, LISTLOG_ERROR);
}

void CListLog::AddRow(const wchar_t* pszText, TListLogEvtType nType)
{
  const wchar_t* pszMessage = pszText != nullptr ? pszText : L"";
  // A row is one line: messages written for a box end in a line break,
  // which a row would keep and an export would write as a second record.
  size_t nLength = std::wcslen(pszMessage);
  while (nLength > 0 && (pszMessage[nLength - 1] == L'\n' || pszMessage[nLength - 1] == L'\r'))
    --nLength;
  const VCM::CString strMessage(pszMessage, nLength);
  if (!wxThread::IsMain())
  {
    CListLogEvent tEvent(strMessage, nType);
    GetEventHandler()->AddPendingEvent(tEvent);
    return;
  }
  const bool bWarningOrError = nType == LISTLOG_WARNING || nType == LISTLOG_ERROR;
  if (bWarningOrError)
    m_bNewErrorOrWarning = true;
  // The message is an argument, never part of the format.
  m_strRowText.DoFormatUnicode(L"%s - %s", wxDateTime::Now().Format(L"%H:%M:%S").wc_str(), strMessage.wc_str());
  EnlargeColumnToFitMsg(m_strRowText.wc_str());
  const long nRow = InsertItem(GetItemCount(), m_strRowText, ImageOf(nType));
  EnsureVisible(nRow);
  if (nType == LISTLOG_INFO)
    ++m_nInfoCount;
  else if (nType == LISTLOG_WARNING)
    ++m_nWarningCount;
  else
    ++m_nErrorCount;
  NotifyLogChanges();
  if (bWarningOrError && s_pfnErrorCB != nullptr)
    s_pfnErrorCB(s_pvErrorCBData);
}

void CListLog::EnlargeColumnToFitMsg(const wchar_t* pszText)
{
  const int nWidth = GetTextExtent(pszText != nullptr ? pszText : L"").GetWidth() + COLUMN_PADDING;
  if (nWidth <= m_nMaxWidth)
    return;
  m_nMaxWidth = nWidth;
  SetColumnWidth(0, nWidth);
}

bool CListLog::HasNewErrorOrWarnings()
{
  const bool bNew = m_bNewErrorOrWarning;
  m_bNewErrorOrWarning = false;
  return bNew;
}

void CListLog::SetErrorLogCB(void (*pfnCallback)(void*), void* pvData)
{
  s_pfnErrorCB = pfnCallback;
  s_pvErrorCBData = pvData;
}

void CListLog::DoIdleUpdates()
{
  for (int n = GetItemCount() - MAX_ROWS; n > 0; --n)
    DeleteItem(0);
}

// Posted also on the GUI thread: a status bar learns the counts when it
// next handles events, never in the middle of the row being added. The
// top-level windows hold dialogs as well (the progress window lives on once
// made), which only a checked cast may take for what they are not.
void CListLog::NotifyLogChanges()
{
  for (wxWindow* pWindow : wxTopLevelWindows)
  {
    wxFrame* pFrame = dynamic_cast<wxFrame*>(pWindow);
    wxStatusBar* pBar = pFrame != nullptr ? pFrame->GetStatusBar() : nullptr;
    if (pBar == nullptr)
      continue;
    CLogStatusEvent tEvent(m_nInfoCount, m_nWarningCount, m_nErrorCount);
    pBar->GetEventHandler()->AddPendingEvent(tEvent);
  }
}

void CListLog::OnClear(wxCommandEvent&)
{
  DeleteAllItems();
  m_nInfoCount = 0;
  m_nWarningCount = 0;
  m_nErrorCount = 0;
  NotifyLogChanges();
}

void CListLog::OnExport(wxCommandEvent&)
{
  SaveToFile();
}

void CListLog::OnUpdateEnabled(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

// One right click reaches the list twice: the list's inner window reports
// it, and the toolkit reports it again for the click the inner window let
// pass, once the first menu has closed and while the one click is still
// being handled. The flag stays up until that handling is done, so the
// click opens one menu; the menu key's event comes once.
void CListLog::OnContextMenu(wxContextMenuEvent&)
{
  if (m_bMenuPending)
    return;
  m_bMenuPending = true;
  ShowContextMenu();
  CallAfter([this] { m_bMenuPending = false; });
}

void CListLog::ShowContextMenu()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return;
  CCommonMenu tMenu(this, false, false, false);
  tMenu.Append(ID_CLEAR, L"&Clear", L"Clear all log messages");
  tMenu.Append(ID_EXPORT, L"Sa&ve to File", L"Save the log to a specified file");
  pFrame->PopupMenu(tMenu);
}

void CListLog::OnListLog(CListLogEvent& event)
{
  switch (event.GetType())
  {
  case LISTLOG_INFO:
    LogInfo(event.GetText().wc_str());
    break;
  case LISTLOG_WARNING:
    LogWarning(event.GetText().wc_str());
    break;
  case LISTLOG_ERROR:
    LogError(event.GetText().wc_str());
    break;
  default:
    break;
  }
}

} // namespace VWX
} // namespace KOLVEX
