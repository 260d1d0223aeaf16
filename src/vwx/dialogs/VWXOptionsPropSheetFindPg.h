#pragma once
// The client-wide find options on a property sheet page: whether the find
// dialog starts from the selected text and whether it hides when it finds
// a match. Every sheet holding the page shows the same two settings.

#include "VWXOptionsFlagsPage.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetFindPg : public COptionsFlagsPage
{
public:
  explicit COptionsPropSheetFindPg(CPropertySheetBase* pSheet);
};

} // namespace VWX
} // namespace KOLVEX
