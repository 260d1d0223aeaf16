#pragma once
// The node factory of one stream of a repository: it keeps the stream's
// record, which the repository factory hands it anew, and the stream's
// node. Its other nodes come with the stream's browsing, changesets and
// merges.

#include "VROStream.h"
#include "VWXNodeFactory.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNode;

class CStreamNodeFactory : public CNodeFactory
{
public:
  CStreamNodeFactory(CReposNodeFactory* pReposFactory, const VRO::TStream& stream);
  CStreamNodeFactory(const CStreamNodeFactory&) = delete;
  CStreamNodeFactory& operator=(const CStreamNodeFactory&) = delete;
  ~CStreamNodeFactory() override;

  // The stream node lives as long as the factory; any other node is
  // deleted.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override;

  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  const VRO::TStream& GetStream() const { return m_tStream; }
  // Keeps the newer record; a changed name or description has the stream
  // node's windows redraw it.
  void UpdateStream(const VRO::TStream& stream);
  // The stream's node, made on first use.
  CStreamNodePtr GetStreamNode();
  // The stream node loads its custom actions again, and so do the
  // repository's workspaces.
  void ResetCustomActions();

private:
  CReposNodeFactory* m_pReposFactory;
  CStreamNode* m_pStreamNode;
  VRO::TStream m_tStream;
};

} // namespace VWX
} // namespace KOLVEX
