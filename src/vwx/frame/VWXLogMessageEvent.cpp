/*
 * Defines the event type and its constructors, which rebuild the text from raw characters so that
 * a clone shares no string storage with the event it came from.
 */
#include "VWXLogMessageEvent.h"

namespace KOLVEX {
namespace VWX {

wxDEFINE_EVENT(wxEVT_LOG_MESSAGE, CLogMessageEvent);

CLogMessageEvent::CLogMessageEvent(TMessageType nKind, const VCM::CString& strText, bool bShowBox)
  : wxEvent(0, wxEVT_LOG_MESSAGE), m_nKind(nKind), m_strText(strText.wc_str()), m_bShowBox(bShowBox)
{
}

CLogMessageEvent::CLogMessageEvent(const CLogMessageEvent& other)
  : wxEvent(other), m_nKind(other.m_nKind), m_strText(other.m_strText.wc_str()), m_bShowBox(other.m_bShowBox)
{
}

} // namespace VWX
} // namespace KOLVEX
