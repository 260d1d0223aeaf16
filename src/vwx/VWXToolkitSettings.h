#pragma once
// Settings of the toolkit's GTK underneath wxWidgets that wxWidgets has no
// call for. Each is made before the first window is.

namespace KOLVEX {
namespace VWX {

class CToolkitSettings
{
public:
  // The resource name of every window (the first half of its WM_CLASS),
  // which GTK otherwise takes from the program's first argument.
  static void SetProgramName(const char* pszName);
  // Windows lay out left to right whatever language the environment
  // names: GTK chose the direction from it before the client chose its
  // own language.
  static void SetLeftToRight();
};

} // namespace VWX
} // namespace KOLVEX
