#pragma once
// The controls of the options sheet whose setting nothing in the client
// reads yet: they show and write back the stored value but stay disabled,
// so that no enabled control is without an effect. A row leaves the table
// when its reader arrives.

#include <wx/string.h>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class COptionsAwaitingReaders
{
public:
  // Whether the control of that name waits for its reader.
  static bool IsAwaiting(const wxString& strName);
  // Enables or disables the page's control of that name: enabled only
  // when bEnable holds and it waits for nothing. A missing control is
  // passed over.
  static void Enable(wxWindow* pPage, const wxString& strName, bool bEnable = true);
  // For tests of the settings themselves: every row enabled.
  static void EnableAll(bool bAll);
};

} // namespace VWX
} // namespace KOLVEX
