#pragma once
// The "New Release" sheet in its least form: the new release's name; OK adds
// it under the parent project item with its linked stream made at the
// changeset given.

#include "VWXNewLinkedItemSheet.h"

namespace KOLVEX {
namespace VWX {

class CNewReleasePropSheet : public CNewLinkedItemSheet
{
public:
  CNewReleasePropSheet(wxWindow* pParent, CStreamTypeNodePtr parent, unsigned int nServerRefNo);
};

} // namespace VWX
} // namespace KOLVEX
