#pragma once
// A registered server in the navigation tree: shown, offered and connected
// as the explorer's server node, with the server's repositories as its
// children. The server's connection node factory makes it and owns it.

#include "VWXConnectionNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CNavConnectionNode : public CConnectionNodeBase
{
public:
  explicit CNavConnectionNode(CConnectionNodeFactory* pFactory);

  bool IsBold() override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // The proxy of the factory's server node; null before there is one.
  VRM::CConnectionProxy* GetConnection() const override;
};

} // namespace VWX
} // namespace KOLVEX
