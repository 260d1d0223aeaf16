#pragma once
// A changeset of an integration list. So far it holds its name and the changeset's full
// description.

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CIntegChangesetNode : public CDescribedChangesetNode
{
public:
  CIntegChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_INTEG_CHANGESET, pFactory, strName, strDescription)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
