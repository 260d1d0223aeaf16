#pragma once
// Who made which workspace node and which update calls it took, for the
// tests of the workspace node factory: the node classes that stand in for
// their subsystems until those come tell it each constructor and update
// call. Null, the default, tells no one.

namespace KOLVEX {
namespace VWX {

class CNode;

class CNodeCallLog
{
public:
  typedef void (*TObserver)(const CNode* pNode, const char* pszCall);

  static void SetObserver(TObserver pfnObserver);
  static void Record(const CNode* pNode, const char* pszCall);
};

} // namespace VWX
} // namespace KOLVEX
