#pragma once
// Puts controls of the client's own classes, which a resource cannot
// create, into the named placeholders of a loaded resource.

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CWindow
{
public:
  CWindow() = delete;

  // The control must already be a child of the window that holds the
  // placeholder: it is looked up among its parent's children. A null
  // control changes nothing; a null name counts as empty.
  static void AttachCtrl(const wchar_t* pszName, wxWindow* pCtrl);
  // The window a control for the named placeholder must be made in: the
  // placeholder's parent, else pWindow itself.
  static wxWindow* PlaceOf(wxWindow* pWindow, const char* pszName);
};

} // namespace VWX
} // namespace KOLVEX
