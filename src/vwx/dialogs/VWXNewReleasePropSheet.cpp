/*
 * Supplies the title and the release kind; the shared base sheet does the rest.
 */
#include "VWXNewReleasePropSheet.h"

namespace KOLVEX {
namespace VWX {

CNewReleasePropSheet::CNewReleasePropSheet(wxWindow* pParent, CStreamTypeNodePtr parent, unsigned int nServerRefNo)
  : CNewLinkedItemSheet(pParent, L"New Release", KIND_RELEASE, parent, nServerRefNo)
{
}

} // namespace VWX
} // namespace KOLVEX
