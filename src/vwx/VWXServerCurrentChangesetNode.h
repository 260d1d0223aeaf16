#pragma once
// A changeset being worked on, as the server lists it. So far it holds its name and the changeset's full
// description.

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CServerCurrentChangesetNode : public CDescribedChangesetNode
{
public:
  CServerCurrentChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_SERVER_CURRENT_CHANGESET, pFactory, strName, strDescription)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
