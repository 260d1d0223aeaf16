#include "VWXMultiProgressEvent.h"

#include "VWXProgressChangeEvent.h"

namespace KOLVEX {
namespace VWX {

// Both event types of the progress dialog are made here, in this order: one
// unit, so the order of their numbers does not depend on the order in which
// units are loaded.
wxDEFINE_EVENT(wxEVT_MULTIPROGRESS, CMultiProgressEvent);
wxDEFINE_EVENT(wxEVT_PROGRESSCHANGE, CProgressChangeEvent);

CMultiProgressEvent::CMultiProgressEvent(const VRW::TObjectInvokeRef<VRM::CConnectionProxyBase>& proxy,
                                         TMultiProgressEvtType nType)
  : wxEvent(0, wxEVT_MULTIPROGRESS), m_pProxy(proxy), m_nType(nType), m_nPosition(0), m_nCount(0),
    m_bFirstFlag(false), m_bSecondFlag(false)
{
}

// The text is copied deeply: the copy is made on the worker's thread and
// read on the GUI thread.
CMultiProgressEvent::CMultiProgressEvent(const CMultiProgressEvent& other)
  : wxEvent(other), m_pProxy(other.m_pProxy), m_nType(other.m_nType), m_strText(other.m_strText.wc_str()),
    m_nPosition(other.m_nPosition), m_nCount(other.m_nCount), m_bFirstFlag(other.m_bFirstFlag),
    m_bSecondFlag(other.m_bSecondFlag)
{
}

wxEvent* CMultiProgressEvent::Clone() const
{
  return new CMultiProgressEvent(*this);
}

} // namespace VWX
} // namespace KOLVEX
