#pragma once
// The user's issues in a repository; their rows come with the user's work.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyIssuesNode : public CNode
{
public:
  explicit CMyIssuesNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
