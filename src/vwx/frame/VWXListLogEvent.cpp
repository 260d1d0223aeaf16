/*
 * Both constructors rebuild the text from its raw characters, so a queued row shares no string
 * storage with its sender.
 */
#include "VWXListLogEvent.h"

namespace KOLVEX {
namespace VWX {

CListLogEvent::CListLogEvent(const VCM::CString& strText, TListLogEvtType nType)
  : wxEvent(0, wxEVT_LISTLOG), m_strText(strText.wc_str()), m_nType(nType)
{
}

CListLogEvent::CListLogEvent(const CListLogEvent& other)
  : wxEvent(other), m_strText(other.m_strText.wc_str()), m_nType(other.m_nType)
{
}

} // namespace VWX
} // namespace KOLVEX
