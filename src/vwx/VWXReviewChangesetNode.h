#pragma once
// A changeset up for review. So far it holds its name and the changeset's full
// description.

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CReviewChangesetNode : public CDescribedChangesetNode
{
public:
  CReviewChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_REVIEW_CHANGESET, pFactory, strName, strDescription)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
