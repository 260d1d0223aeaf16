#pragma once
// A shelveset of the user's own. So far it holds its name and the changeset's full
// description.

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CMyShelvesetNode : public CDescribedChangesetNode
{
public:
  CMyShelvesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_MY_SHELVESET, pFactory, strName, strDescription)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
