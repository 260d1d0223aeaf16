#pragma once
// A progress call made on a worker thread, posted to the main frame and
// replayed on the GUI thread on the proxy it holds, which it keeps alive.

#include "VCMString.h"
#include "VRMConnectionProxyBase.h"
#include "VRWObjectInvokeRef.h"

#include <wx/event.h>

#include <cstdint>

namespace KOLVEX {
namespace VWX {

// The kinds of progress call; what each carries of text, position, count
// and the two flags.
enum TMultiProgressEvtType : int32_t
{
  MULTIPROGRESS_BEGIN = 0,       // message, number of steps (count)
  MULTIPROGRESS_END = 1,         // nothing
  PROGRESS_BEGIN = 2,            // step text, step range (count), allow cancel, show now
  PROGRESS_UPDATE = 3,           // text, position
  PROGRESS_END = 4,              // nothing
  PROGRESS_SET_ALLOWCANCEL = 5,  // the value (first flag)
  PROGRESS_SET_DOCANCEL = 6      // the value (first flag)
};

class CMultiProgressEvent : public wxEvent
{
public:
  CMultiProgressEvent(const VRW::TObjectInvokeRef<VRM::CConnectionProxyBase>& proxy, TMultiProgressEvtType nType);
  CMultiProgressEvent(const CMultiProgressEvent& other);
  CMultiProgressEvent& operator=(const CMultiProgressEvent&) = delete;
  wxEvent* Clone() const override;

  VRW::TObjectInvokeRef<VRM::CConnectionProxyBase> m_pProxy;
  TMultiProgressEvtType m_nType;
  VCM::CString m_strText;
  int m_nPosition;
  int m_nCount;
  bool m_bFirstFlag;
  bool m_bSecondFlag;
};

wxDECLARE_EVENT(wxEVT_MULTIPROGRESS, CMultiProgressEvent);

} // namespace VWX
} // namespace KOLVEX
