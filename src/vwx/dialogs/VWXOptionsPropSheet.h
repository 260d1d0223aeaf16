#pragma once
// The client options sheet of the Tools menu. For now it holds the
// change-colour page alone.

#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheet : public CPropertySheetBase
{
public:
  explicit COptionsPropSheet(wxWindow* pParent);
};

} // namespace VWX
} // namespace KOLVEX
