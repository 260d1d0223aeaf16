#pragma once
// The log pane: one time-stamped row per message, newest last, with the
// picture of its kind. Rows may come from any thread; off the GUI thread
// they are posted to the pane and added when the GUI thread handles them,
// so rows, counts and callbacks are touched on the GUI thread only and the
// pane needs no lock. After every row and every Clear the counts are posted
// to the status bar of every top-level frame.

#include "VCMString.h"
#include "VWXListLogEvent.h"
#include "VWXSavableListCtrl.h"

class wxContextMenuEvent;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class CListLog : public CSavableListCtrl
{
public:
  // The newest rows the idle trim keeps.
  static const int MAX_ROWS = 10000;

  explicit CListLog(wxWindow* pParent);

  // A null text counts as empty.
  void LogInfo(const wchar_t* pszText);
  void LogWarning(const wchar_t* pszText);
  void LogError(const wchar_t* pszText);

  // Whether a warning or error row came since the last call; asking clears
  // it.
  bool HasNewErrorOrWarnings();
  // Told on the GUI thread after every warning and error row; null switches
  // the calls off. Process-wide, set by the host before messages flow.
  static void SetErrorLogCB(void (*pfnCallback)(void*), void* pvData);

  // Trims to the newest MAX_ROWS; deferred to the frame's idle pass so that
  // a burst of rows costs one trim.
  void DoIdleUpdates();
  void NotifyLogChanges();
  void CreateImageList();
  // The column only ever widens, measured from the new row alone.
  void EnlargeColumnToFitMsg(const wchar_t* pszText);

  // Rows of each kind since construction or the last Clear, trimmed rows
  // included.
  int GetInfoCount() const { return m_nInfoCount; }
  int GetWarningCount() const { return m_nWarningCount; }
  int GetErrorCount() const { return m_nErrorCount; }
  int GetMaxWidth() const { return m_nMaxWidth; }

  void OnClear(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void ShowContextMenu();
  void OnListLog(CListLogEvent& event);

private:
  void AddRow(const wchar_t* pszText, TListLogEvtType nType);
  void OnUpdateEnabled(wxUpdateUIEvent& event);

  int m_nMaxWidth;
  int m_nInfoCount;
  int m_nWarningCount;
  int m_nErrorCount;
  VCM::CString m_strRowText;
  bool m_bNewErrorOrWarning;
  // Up from a menu's opening until the click that opened it is handled.
  bool m_bMenuPending;

  static void (*s_pfnErrorCB)(void*);
  static void* s_pvErrorCBData;

  wxDECLARE_CLASS(CListLog);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
