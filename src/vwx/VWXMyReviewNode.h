#pragma once
// A review the user takes part in. So far it holds its name and the changeset's full
// description.

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CMyReviewNode : public CDescribedChangesetNode
{
public:
  CMyReviewNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_MY_REVIEW, pFactory, strName, strDescription)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
