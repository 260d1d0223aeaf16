#pragma once
// What the designer asks of the client it runs in: the node images its tree
// shows, the tree's context menu and the properties dialog. The designer
// library itself has no part of the client; the client's side
// (CClientServices, kolvex-form-designer-client) answers through this.
// Without one the tree shows no images and offers neither menu nor dialog.

class wxImageList;

namespace KOLVEX {
namespace VWE {

class CCtrlBase;
class CDisplayTree;
class CFrame;

class IDesignerClient
{
public:
  virtual ~IDesignerClient() {}
  // Shared, not owned; may be null.
  virtual wxImageList* GetNodeImages() = 0;
  // Builds and shows the menu for the canvas's selected control; returns
  // when it closes.
  virtual void ShowContextMenu(CDisplayTree& tree) = 0;
  // Runs the properties dialog modally; true when it ended with OK.
  virtual bool EditProperties(CFrame& frame, CCtrlBase& ctrl) = 0;
};

} // namespace VWE
} // namespace KOLVEX
