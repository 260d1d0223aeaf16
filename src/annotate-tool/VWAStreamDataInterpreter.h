#pragma once
// "Changes by Stream": a palette chunk per stream a change was made in.

#include "VWAKeyDataInterpreter.h"

namespace KOLVEX {
namespace VWA {

class CStreamDataInterpreter : public CKeyDataInterpreter
{
public:
  CStreamDataInterpreter() : CKeyDataInterpreter(L"Changes by Stream", &TChange::oStream) {}
};

} // namespace VWA
} // namespace KOLVEX
