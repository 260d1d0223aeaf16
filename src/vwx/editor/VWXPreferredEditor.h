#pragma once
// Making an editor application the preferred one of a file's type: the
// first of the type's editors, which the plain Open uses.

#include "VCMString.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppFilter.h"

#include <functional>

namespace KOLVEX {
namespace VRO {
class CMIMEAppConfig;
} // namespace VRO
namespace VWX {

class CPreferredEditor
{
public:
  typedef std::function<bool(const VRO::TMIMEApp&)> TWanted;

  // Puts the editors the test picks at the front of the key's editors, in
  // their order, the others after them; with none listed the fallback
  // goes first. A key that covers every extension ("" or "*") is narrowed
  // to the file's extension in a key of its own, which takes the key's
  // editors, so that the choice applies to this extension only. False when
  // the store refused the list.
  static bool MakeFirst(VRO::CMIMEAppConfig& config, VRO::TMIMEAppFilter filter, const VCM::CString& strFileName,
                        const TWanted& fnWanted, const VRO::TMIMEApp& fallback);

  // The built-in editor and the desktop's default application as editor
  // entries.
  static VRO::TMIMEApp OwnEditor();
  static VRO::TMIMEApp DefaultApp();
};

} // namespace VWX
} // namespace KOLVEX
