#pragma once
// A change of progress, queued on the status bar of every top-level frame
// so a bar that can show progress follows it. (0, range) begins a step, a
// value of 1 or more is the position in that range, (-1, -1) ends the
// operation.

#include <wx/event.h>

namespace KOLVEX {
namespace VWX {

class CProgressChangeEvent : public wxEvent
{
public:
  CProgressChangeEvent(int nValue, int nRange);
  CProgressChangeEvent(const CProgressChangeEvent& other);
  CProgressChangeEvent& operator=(const CProgressChangeEvent&) = delete;
  wxEvent* Clone() const override;

  int m_nValue;
  int m_nRange;
};

wxDECLARE_EVENT(wxEVT_PROGRESSCHANGE, CProgressChangeEvent);

} // namespace VWX
} // namespace KOLVEX
