#pragma once
// The integrations that come with one file change, handed through untouched
// to check-out, add and paste. Nothing searches or compares them.

#include "VCMArray.h"
#include "VCMIntegration.h"

namespace KOLVEX {
namespace VCM {

struct TIntegrations
{
  CArray<TIntegration> aIntegrations;
};

} // namespace VCM
} // namespace KOLVEX
