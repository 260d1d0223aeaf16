#pragma once
// The repository's streams by stream folder and by what each was made
// from, in the streams window; a new window on every opening, offline too.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamHierarchyNode : public CNode
{
public:
  explicit CStreamHierarchyNode(CReposNodeFactory* pFactory);

  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

private:
  CReposNodeFactory* m_pReposFactory;
};

} // namespace VWX
} // namespace KOLVEX
