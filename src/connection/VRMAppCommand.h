#pragma once
// The argument vector of an external application: the program, then the
// parameter template split into arguments as the toolkit splits a command
// line (double quotes group), with the kind's placeholders "%1" ... "%N"
// replaced inside each argument. A value is inserted once and never read
// again, so a title or a path holding "%4", quotes or blanks stays one
// unchanged piece of its argument and never adds or joins arguments. The
// program runs from the vector, never through a shell.

#include "VCMString.h"
#include "VROMIMEApp.h"

#include <vector>

namespace KOLVEX {
namespace VRM {

class CAppCommand
{
public:
  // values[i] replaces "%<i + 1>"; placeholders beyond them stay as written.
  CAppCommand(const VRO::TMIMEApp& app, const std::vector<VCM::CString>& aValues);
  // A whole command line with the program first, as the desktop hands out
  // open commands; every occurrence of the token inside an argument becomes
  // the value, which stays inside that argument.
  CAppCommand(const wxString& strCommandLine, const wxString& strToken, const wxString& strValue);

  // argv[0] is the program path; empty when the record names no program.
  const std::vector<wxString>& GetArguments() const { return m_aArguments; }

  // wxExecute with the vector and the flags: with wxEXEC_SYNC the exit
  // code, else the process id (0 when it did not start); -1 when there is
  // no program or it could not be started synchronously.
  long Run(int nFlags) const;

  static std::vector<wxString> SplitTemplate(const wxString& strTemplate);
  static wxString Expand(const wxString& strArgument, const std::vector<VCM::CString>& aValues);

private:
  std::vector<wxString> m_aArguments;
};

} // namespace VRM
} // namespace KOLVEX
