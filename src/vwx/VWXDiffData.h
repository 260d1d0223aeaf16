#pragma once
// The rows of a two-pane text comparison. The rows and blocks are plain
// records that nothing searches or compares.

#include "VCMStringRef.h"
#include "VWXLineStatus.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CDiffData
{
public:
  // One row: at most one line of each file, with the row's intra-line edit
  // script when one was computed. A missing side has line number -1.
  struct TLinePair
  {
    TLinePair() : m_eStatus(TLineStatus()), m_nLine1(0), m_nLine2(0) {}
    TLinePair(TLineStatus eStatus, const VCM::CStringRef& refText1, int32_t nLine1, const VCM::CStringRef& refText2,
              int32_t nLine2)
      : m_eStatus(eStatus), m_refText1(refText1), m_nLine1(nLine1), m_refText2(refText2), m_nLine2(nLine2)
    {
    }

    TLineStatus m_eStatus;
    VCM::CStringRef m_refText1;
    int32_t m_nLine1;
    VCM::CStringRef m_refText2;
    int32_t m_nLine2;
    VCM::CStringRef m_refEdits;
  };

  // One block of consecutive rows, first and last row inclusive.
  struct TLineBlock
  {
    TLineBlock() : m_nFirst(0), m_nLast(0) {}
    TLineBlock(uint32_t nFirst, uint32_t nLast) : m_nFirst(nFirst), m_nLast(nLast) {}

    uint32_t m_nFirst;
    uint32_t m_nLast;
  };
};

} // namespace VWX
} // namespace KOLVEX
