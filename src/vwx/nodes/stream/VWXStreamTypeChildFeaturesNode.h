#pragma once
// The features under one project item.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeChildFeaturesNode : public CKeyedNode
{
public:
  CStreamTypeChildFeaturesNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
