/*
 * Stores the three counts by value, so a handler reads them as they were at sending.
 */
#include "VWXLogStatusEvent.h"

namespace KOLVEX {
namespace VWX {

CLogStatusEvent::CLogStatusEvent(int nInformation, int nWarnings, int nErrors)
  : wxEvent(0, wxEVT_LOGSTATUS), m_nInformation(nInformation), m_nWarnings(nWarnings), m_nErrors(nErrors)
{
}

} // namespace VWX
} // namespace KOLVEX
