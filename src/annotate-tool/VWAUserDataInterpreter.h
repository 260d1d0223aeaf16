#pragma once
// "Changes by User": a palette chunk per client, who made a change and
// where.

#include "VWAKeyDataInterpreter.h"

namespace KOLVEX {
namespace VWA {

class CUserDataInterpreter : public CKeyDataInterpreter
{
public:
  CUserDataInterpreter() : CKeyDataInterpreter(L"Changes by User", &TChange::oClient) {}
};

} // namespace VWA
} // namespace KOLVEX
