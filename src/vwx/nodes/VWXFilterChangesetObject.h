#pragma once
// The filter of changeset lists: the common filter, with a search of each
// changeset's full description besides.

#include "VWXFilterCommonObject.h"

namespace KOLVEX {
namespace VWX {

class CFilterChangesetObject : public CFilterCommonObject
{
public:
  CFilterChangesetObject(CPerspectivePtr perspective, CNodePtr node);

  // Offered for any number of columns.
  wxMenu* GetMenu() override;
  // With the full description chosen, a child that is no changeset node
  // never passes.
  bool IncludeChild(CNodePtr child) override;
};

} // namespace VWX
} // namespace KOLVEX
