#pragma once
// The log pane: one row per message, newest last. It tells the status bars
// the counts of each kind after every row.

#include "VCMString.h"
#include "VWXLogMessageEvent.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

class CListLog : public wxListCtrl
{
public:
  explicit CListLog(wxWindow* pParent);

  void AddLine(CLogMessageEvent::TKind nKind, const VCM::CString& strText);
  void Clear();
  // Work left for the main frame's idle pass.
  void DoIdleUpdates() {}

  int GetCount(CLogMessageEvent::TKind nKind) const { return m_anCounts[nKind]; }

private:
  void SendCounts();

  int m_anCounts[4];
};

} // namespace VWX
} // namespace KOLVEX
