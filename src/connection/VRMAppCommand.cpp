#include "VRMAppCommand.h"

#include <wx/cmdline.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace VRM {

CAppCommand::CAppCommand(const VRO::TMIMEApp& app, const std::vector<VCM::CString>& aValues)
{
  if (app.strPath.empty() || app.IsKolvex() || app.IsDefaultApp())
    return;
  m_aArguments.push_back(app.strPath);
  for (const wxString& strArgument : SplitTemplate(app.strParams))
    m_aArguments.push_back(Expand(strArgument, aValues));
}

CAppCommand::CAppCommand(const wxString& strCommandLine, const wxString& strToken, const wxString& strValue)
{
  for (wxString strArgument : SplitTemplate(strCommandLine))
  {
    strArgument.Replace(strToken, strValue, true);
    m_aArguments.push_back(strArgument);
  }
}

std::vector<wxString> CAppCommand::SplitTemplate(const wxString& strTemplate)
{
  const wxArrayString aSplit = wxCmdLineParser::ConvertStringToArgs(strTemplate, wxCMD_LINE_SPLIT_UNIX);
  return std::vector<wxString>(aSplit.begin(), aSplit.end());
}

wxString CAppCommand::Expand(const wxString& strArgument, const std::vector<VCM::CString>& aValues)
{
  wxString strOut;
  for (size_t i = 0; i < strArgument.length(); ++i)
  {
    const wxUniChar c = strArgument[i];
    if (c == '%' && i + 1 < strArgument.length())
    {
      const wxUniChar cDigit = strArgument[i + 1];
      const int nIndex = cDigit >= '1' && cDigit <= '9' ? static_cast<int>(cDigit.GetValue() - '1') : -1;
      if (nIndex >= 0 && static_cast<size_t>(nIndex) < aValues.size())
      {
        strOut += aValues[static_cast<size_t>(nIndex)];
        ++i;
        continue;
      }
    }
    strOut += c;
  }
  return strOut;
}

long CAppCommand::Run(int nFlags) const
{
  if (m_aArguments.empty())
    return -1;
  std::vector<const wchar_t*> aArgv;
  for (const wxString& strArgument : m_aArguments)
    aArgv.push_back(strArgument.wc_str());
  aArgv.push_back(nullptr);
  return wxExecute(aArgv.data(), nFlags);
}

} // namespace VRM
} // namespace KOLVEX
