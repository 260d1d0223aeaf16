#pragma once
// An external editor, diff or merge application of a file type. The texts
// are released in reverse order, the parameter template first. Two program
// paths name no program: the client's own tool and the desktop's default
// application; an empty record names neither and runs nothing.

#include "VCMString.h"

namespace KOLVEX {
namespace VRO {

struct TMIMEApp
{
  static constexpr const wchar_t* KOLVEX_TOOL_PATH = L"<kolvex>";
  static constexpr const wchar_t* DEFAULT_APP_PATH = L"<default>";

  VCM::CString strName;
  VCM::CString strPath;
  VCM::CString strParams;
  // Whether each value put into the template is wrapped in double quotes.
  bool bNeedQuotes = false;

  bool IsKolvex() const { return strPath == KOLVEX_TOOL_PATH; }
  bool IsDefaultApp() const { return strPath == DEFAULT_APP_PATH; }
  bool NeedQuotes() const { return bNeedQuotes; }

  // Exact, case-sensitive comparison of the three texts in order, then the
  // quoting; the inequality is the exact negation.
  bool operator==(const TMIMEApp& other) const
  {
    return strName == other.strName && strPath == other.strPath && strParams == other.strParams &&
           bNeedQuotes == other.bNeedQuotes;
  }
  bool operator!=(const TMIMEApp& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
