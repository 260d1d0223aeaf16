#pragma once
// The tabbed notebook of a perspective.

#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class IWndDetail;

class CNotebook
{
public:
  // What one page shows: its detail window and the node it displays. The
  // page owns neither.
  struct TPageInfo
  {
    TPageInfo() : m_pWndDetail(nullptr) {}

    IWndDetail* m_pWndDetail;
    CNodePtr m_tNode;
  };
};

} // namespace VWX
} // namespace KOLVEX
