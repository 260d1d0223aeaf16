#pragma once
// What a diff window's tool bar asks of the control it serves: the tools,
// and the handler that answers their commands and update-UI queries.

class wxEvtHandler;
class wxToolBar;

namespace KOLVEX {
namespace VWX {

class IToolbarClient
{
public:
  // Sets the tool bitmap size (24 x 24 large, else 16 x 16) and adds the
  // control's tools.
  virtual void AppendToolbarTools(wxToolBar* pToolbar, bool bLargeIcons) = 0;
  virtual wxEvtHandler* GetToolbarEventHandler() = 0;

protected:
  ~IToolbarClient() = default;
};

} // namespace VWX
} // namespace KOLVEX
