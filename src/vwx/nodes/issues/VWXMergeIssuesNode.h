#pragma once
// The issues whose changesets a merge of a repository may take.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergeIssuesNode : public CNode
{
public:
  explicit CMergeIssuesNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
