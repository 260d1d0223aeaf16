/*
 * Supplies the title and the version kind; the shared base sheet does the rest.
 */
#include "VWXNewVersionPropSheet.h"

namespace KOLVEX {
namespace VWX {

CNewVersionPropSheet::CNewVersionPropSheet(wxWindow* pParent, CStreamTypeNodePtr parent, unsigned int nServerRefNo)
  : CNewLinkedItemSheet(pParent, L"New Version", KIND_VERSION, parent, nServerRefNo)
{
}

} // namespace VWX
} // namespace KOLVEX
