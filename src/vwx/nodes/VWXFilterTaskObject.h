#pragma once
// The filter of project-item lists: the common filter, with a search of
// each item's name and description besides.

#include "VWXFilterCommonObject.h"

namespace KOLVEX {
namespace VWX {

class CFilterTaskObject : public CFilterCommonObject
{
public:
  CFilterTaskObject(CPerspectivePtr perspective, CNodePtr node);

  wxMenu* GetMenu() override;
  // With all fields chosen, a child that is no project item never passes.
  bool IncludeChild(CNodePtr child) override;
};

} // namespace VWX
} // namespace KOLVEX
