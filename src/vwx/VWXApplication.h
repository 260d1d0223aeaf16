#pragma once
// The application object of the graphical client.

#include "VCMStringRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CApplication
{
public:
  // One queued file update. The path refers into the update path pool, so
  // copies share it; type and flag belong to the producer.
  struct TUpdateEvent
  {
    TUpdateEvent() : m_nType(0), m_bFlag(false) {}

    int32_t m_nType;
    VCM::CStringRef m_tPath;
    bool m_bFlag;
  };
};

} // namespace VWX
} // namespace KOLVEX
