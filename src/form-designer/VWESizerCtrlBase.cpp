#include "VWESizerCtrlBase.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

wxSizerItem* CSizerCtrlBase::GetSizerItem(const CCtrlBase* pChild)
{
  const int nPos = GetChildPosition(pChild);
  wxSizer* pSizer = GetSizer();
  if (nPos < 0 || pSizer == nullptr || static_cast<size_t>(nPos) >= pSizer->GetItemCount())
    return nullptr;
  return pSizer->GetItem(static_cast<size_t>(nPos));
}

} // namespace VWE
} // namespace KOLVEX
