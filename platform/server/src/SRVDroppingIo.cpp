/*
 * Counts each kind of send and passes none on, so Dropped() covers whichever way an answer was
 * sent.
 */
#include "SRVDroppingIo.h"

namespace KOLVEX::SRV {

void CDroppingIo::Send(const WIRE::CMessage&) {
  ++m_dropped;
}

void CDroppingIo::Send(const WIRE::CMessage&, const std::uint8_t*, std::size_t) {
  ++m_dropped;
}

void CDroppingIo::SendRaw(const std::vector<std::uint8_t>&) {
  ++m_dropped;
}

}  // namespace KOLVEX::SRV
