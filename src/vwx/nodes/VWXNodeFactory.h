#pragma once
// Base of the node factories, which make, cache, own and delete the nodes:
// a node leaves the system only through its factory's RemoveNode.

#include <wx/object.h>

namespace KOLVEX {
namespace VWX {

class CConnectionNodeFactory;
class CNode;

class CNodeFactory : public wxObject
{
  wxDECLARE_ABSTRACT_CLASS(CNodeFactory);

public:
  CNodeFactory() {}
  CNodeFactory(const CNodeFactory&) = delete;
  CNodeFactory& operator=(const CNodeFactory&) = delete;
  // Deletes no node: each factory deletes its own.
  ~CNodeFactory() override;

  // Takes the node out of every cache of the factory and deletes it;
  // called once per node, by its deletion.
  virtual void RemoveNode(CNode* pNode) = 0;
  // The factory of the server the factory's nodes belong to; null above
  // the servers.
  virtual CConnectionNodeFactory* GetConnectionFactory() = 0;
};

} // namespace VWX
} // namespace KOLVEX
