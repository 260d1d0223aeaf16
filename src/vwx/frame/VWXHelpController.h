#pragma once
// The controller of the client's help window: the toolkit's own, with
// Escape closing the window as its window manager's close button does, and
// room kept for its navigation pages.

#include <wx/html/helpctrl.h>

class wxKeyEvent;

namespace KOLVEX {
namespace VWX {

class CHelpController : public wxHtmlHelpController
{
public:
  explicit CHelpController(int nStyle);

protected:
  wxWindow* CreateHelpWindow() override;
  // The toolkit's frame, prepared for its first show, which follows at once
  // (CToolkitSettings::PrepareFirstShow).
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* pData) override;

private:
  void OnCharHook(wxKeyEvent& event);
  void KeepNavigationRoom(wxWindow* pTop);
};

} // namespace VWX
} // namespace KOLVEX
