/*
 * Carries a value and a range to a handler; Clone gives the toolkit a heap copy to queue,
 * independent of the event it was made from.
 */
#include "VWXProgressChangeEvent.h"

namespace KOLVEX {
namespace VWX {

CProgressChangeEvent::CProgressChangeEvent(int nValue, int nRange)
  : wxEvent(0, wxEVT_PROGRESSCHANGE), m_nValue(nValue), m_nRange(nRange)
{
}

CProgressChangeEvent::CProgressChangeEvent(const CProgressChangeEvent& other)
  : wxEvent(other), m_nValue(other.m_nValue), m_nRange(other.m_nRange)
{
}

wxEvent* CProgressChangeEvent::Clone() const
{
  return new CProgressChangeEvent(*this);
}

} // namespace VWX
} // namespace KOLVEX
