#pragma once
// One saved issue view of a repository.

#include "VROIssueView.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueViewNode : public TRecordNode<VRO::TIssueView>
{
public:
  // The columns of every issue list.
  static const int N_COL_REF = 0;
  static const int N_COL_DISPLAY = 1;
  static const int N_COL_STATE = 2;
  static const int N_COL_OWNER = 3;
  static const int N_COL_MAPPING = 4;

  CIssueViewNode(CReposNodeFactory* pFactory, const VRO::TIssueView& record);
};

} // namespace VWX
} // namespace KOLVEX
