#pragma once
// The streams of a repository; the stream factories list them as its children.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamsNode : public CNode
{
public:
  explicit CStreamsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
