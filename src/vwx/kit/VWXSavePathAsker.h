#pragma once
// How a file dialog is answered: the toolkit's modal loop, unless a test
// puts its own in, since the toolkit's file dialog is no dialog a test can
// answer. Shared by every command that asks for a file to write, and by
// the choice of an application's program. The asker gets what the dialog
// would ask, so an answer that shows nothing makes no toolkit dialog.

#include "VWXFileAsk.h"

#include <functional>

class wxString;

namespace KOLVEX {
namespace VWX {

class CSavePathAsker
{
public:
  // False for Cancel, else the chosen path in strChosen.
  typedef std::function<bool(CFileAsk& ask, wxString& strChosen)> TAsk;

  static bool Ask(CFileAsk& ask, wxString& strChosen);
  // Null puts the toolkit's back.
  static void Set(const TAsk& fnAsk);
};

} // namespace VWX
} // namespace KOLVEX
