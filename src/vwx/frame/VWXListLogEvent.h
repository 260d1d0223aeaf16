#pragma once
// A log row made off the GUI thread, posted to the log pane and added when
// the GUI thread handles it.

#include "VCMString.h"

#include <wx/event.h>

#include <cstdint>

namespace KOLVEX {
namespace VWX {

// The kinds of log row; any other value is no row at all.
enum TListLogEvtType : int32_t
{
  LISTLOG_INFO = 0,
  LISTLOG_WARNING = 1,
  LISTLOG_ERROR = 2
};

class CListLogEvent : public wxEvent
{
public:
  CListLogEvent(const VCM::CString& strText, TListLogEvtType nType);
  // The text is copied deeply: the copy crosses threads.
  CListLogEvent(const CListLogEvent& other);
  CListLogEvent& operator=(const CListLogEvent&) = delete;
  wxEvent* Clone() const override { return new CListLogEvent(*this); }

  const VCM::CString& GetText() const { return m_strText; }
  TListLogEvtType GetType() const { return m_nType; }

private:
  VCM::CString m_strText;
  TListLogEvtType m_nType;
};

wxDECLARE_EVENT(wxEVT_LISTLOG, CListLogEvent);

} // namespace VWX
} // namespace KOLVEX
