#pragma once
// The filter of issue lists: the common filter, with a search of all the
// fields of each issue besides.

#include "VWXFilterCommonObject.h"

namespace KOLVEX {
namespace VWX {

class CFilterIssueViewObject : public CFilterCommonObject
{
public:
  CFilterIssueViewObject(CPerspectivePtr perspective, CNodePtr node);

  wxMenu* GetMenu() override;
  // With all fields chosen the text is searched as typed, not as a
  // pattern, in the fields of the issue the child is or stands for.
  bool IncludeChild(CNodePtr child) override;
};

} // namespace VWX
} // namespace KOLVEX
