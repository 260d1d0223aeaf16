#pragma once
// A message for the user, posted to the main frame from any thread and
// shown on the GUI thread.

#include "VCMString.h"

#include <wx/event.h>

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CLogMessageEvent : public wxEvent
{
public:
  enum TMessageType : int32_t
  {
    KIND_INFORMATION = 0,
    KIND_WARNING = 1,
    KIND_ERROR = 2,
    KIND_NOTIFICATION = 3
  };

  CLogMessageEvent(TMessageType nKind, const VCM::CString& strText, bool bShowBox);
  // The text is copied deeply: the copy crosses threads.
  CLogMessageEvent(const CLogMessageEvent& other);
  CLogMessageEvent& operator=(const CLogMessageEvent&) = delete;
  wxEvent* Clone() const override { return new CLogMessageEvent(*this); }

  TMessageType GetKind() const { return m_nKind; }
  const VCM::CString& GetText() const { return m_strText; }
  bool GetShowBox() const { return m_bShowBox; }

private:
  TMessageType m_nKind;
  VCM::CString m_strText;
  bool m_bShowBox;
};

wxDECLARE_EVENT(wxEVT_LOG_MESSAGE, CLogMessageEvent);

} // namespace VWX
} // namespace KOLVEX
