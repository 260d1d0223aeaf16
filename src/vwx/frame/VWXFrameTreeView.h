#pragma once
// A tree the main frame can navigate: back, forward and up through its
// selections, and to a node anywhere in it.

#include "VWXNodePtr.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

class IWndDetail;

class IFrameTreeView
{
public:
  virtual ~IFrameTreeView() = default;
  virtual CNodePtr GetSelectedNode() = 0;
  virtual void SelectNode(CNodePtr node) = 0;
  // Selects the node's item and expands it.
  virtual void SyncToNode(CNodePtr node) = 0;
  virtual void DoNavigateBack() = 0;
  virtual void DoNavigateForward() = 0;
  virtual void DoNavigateUp() = 0;
  virtual bool CanNavigateBack() = 0;
  virtual bool CanNavigateForward() = 0;
  virtual bool CanNavigateUp() = 0;
  virtual wxWindow* GetWxWnd() = 0;
  virtual IWndDetail* GetWndDetail() = 0;
};

} // namespace VWX
} // namespace KOLVEX
