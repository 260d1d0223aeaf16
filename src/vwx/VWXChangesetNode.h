#pragma once
// An archived changeset of a changeset list. So far it holds its name and the changeset's full
// description.

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CChangesetNode : public CDescribedChangesetNode
{
public:
  CChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_CHANGESET, pFactory, strName, strDescription)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
