#pragma once
// The "New Version" sheet in its least form: the new version's name; OK adds
// it under the parent project item with its linked stream made at the
// changeset given.

#include "VWXNewLinkedItemSheet.h"

namespace KOLVEX {
namespace VWX {

class CNewVersionPropSheet : public CNewLinkedItemSheet
{
public:
  CNewVersionPropSheet(wxWindow* pParent, CStreamTypeNodePtr parent, unsigned int nServerRefNo);
};

} // namespace VWX
} // namespace KOLVEX
