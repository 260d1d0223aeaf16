#pragma once

#include <cstddef>

namespace KOLVEX::WIRE::TEST {

// Watches global operator new while alive and records the largest single
// request, so a test can show that a decoder did not size a buffer from a
// count the peer sent. Only one probe may be active at a time.
class CAllocationProbe {
public:
  CAllocationProbe();
  ~CAllocationProbe();
  CAllocationProbe(const CAllocationProbe&) = delete;
  CAllocationProbe& operator=(const CAllocationProbe&) = delete;

  std::size_t LargestRequest() const;
  std::size_t TotalRequested() const;
  // How many blocks were asked for.
  std::size_t Requests() const;
};

}  // namespace KOLVEX::WIRE::TEST
