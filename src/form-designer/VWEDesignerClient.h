#pragma once
// What the designer asks of the client it runs in: the node images its tree
// shows, the tree's context menu and the properties dialog. The designer
// library itself has no part of the client; the client's side
// (CClientServices, kolvex-form-designer-client) answers through this.
// Without one the tree shows no images and offers neither menu nor dialog.

#include "VCMString.h"

#include <wx/bitmap.h>
#include <wx/msgdlg.h>

class wxImageList;
class wxWindow;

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

  // The frame's toolbar picture of that index; none without a client.
  virtual wxBitmap GetToolBitmap(int /*nImage*/, bool /*bBig*/) { return wxBitmap(); }
  // True when the main window shows large toolbars.
  virtual bool HasLargeToolbars() { return false; }
  // A message box; a named one may remember a ticked answer.
  virtual int ShowMessage(wxWindow* pParent, const VCM::CString& strMessage, const VCM::CString& strCaption,
                          const VCM::CString& /*strName*/, long nStyle)
  {
    return wxMessageBox(strMessage, strCaption, nStyle, pParent);
  }
  // Shows the form in a modal test dialog; without a client nothing shows.
  virtual void TestForm(CFrame& /*frame*/, const VCM::CString& /*strXrc*/, const VCM::CString& /*strPanelName*/) {}
};

} // namespace VWE
} // namespace KOLVEX
