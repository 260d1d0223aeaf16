#pragma once
// How a file dialog is answered: the toolkit's modal loop, unless a test
// puts its own in, since the toolkit's file dialog is no dialog a test can
// answer. Shared by every command that asks for a file to write, and by
// the choice of an application's program.

#include <functional>

class wxFileDialog;
class wxString;

namespace KOLVEX {
namespace VWX {

class CSavePathAsker
{
public:
  // False for Cancel, else the chosen path in strChosen.
  typedef std::function<bool(wxFileDialog& dialog, wxString& strChosen)> TAsk;

  static bool Ask(wxFileDialog& dialog, wxString& strChosen);
  // Null puts the toolkit's back.
  static void Set(const TAsk& fnAsk);
};

} // namespace VWX
} // namespace KOLVEX
