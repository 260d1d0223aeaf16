#pragma once
// The releases under one project item.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeChildReleasesNode : public CKeyedNode
{
public:
  CStreamTypeChildReleasesNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
