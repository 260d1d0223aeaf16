#pragma once
// The issues a workspace works on. So far the grouping node alone; its
// issues come with the issue lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CActiveIssuesNode : public CNode
{
public:
  explicit CActiveIssuesNode(CMappingNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
