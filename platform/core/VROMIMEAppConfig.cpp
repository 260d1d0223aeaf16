#include "VROMIMEAppConfig.h"

#include "VROOptionsConfig.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace KOLVEX {
namespace VRO {

namespace {

// [FileTypes/Type<n>] holds a key, [FileTypes/Type<n>/<Kind><m>] its
// applications; both numbered from 1 without gaps.
const wxString TYPES_GROUP = "/FileTypes";
const wxString PREPROCESS_KEY = "DiffPreProcessCmd";
const wxString FORMAT_XML_KEY = "FormatXML";
const wxString HIGHLIGHTING_KEY = "SyntaxHighlighting";
const long HIGHLIGHTING_LAST = shPython;

const wchar_t* KindName(CMIMEAppConfig::TAppKind nKind)
{
  switch (nKind)
  {
  case CMIMEAppConfig::APP_DIFF:
    return L"Diff";
  case CMIMEAppConfig::APP_MERGE:
    return L"Merge";
  default:
    return L"Editor";
  }
}

wxString TypeGroup(size_t nIndex)
{
  return TYPES_GROUP + wxString::Format("/Type%zu", nIndex + 1);
}

wxString AppGroup(const wxString& strTypeGroup, CMIMEAppConfig::TAppKind nKind, size_t nIndex)
{
  return strTypeGroup + "/" + KindName(nKind) + wxString::Format("%zu", nIndex + 1);
}

bool SameFilter(const TMIMEAppFilter& a, const TMIMEAppFilter& b)
{
  return a.strType.IsSameAs(b.strType, false) && a.strSubType.IsSameAs(b.strSubType, false) &&
         a.strExtension == b.strExtension;
}

// Patterns are separated by semicolons or blanks and match the file name
// without case.
bool MatchesName(const wxString& strPatterns, const wxString& strName)
{
  wxStringTokenizer tokens(strPatterns, "; ", wxTOKEN_STRTOK);
  while (tokens.HasMoreTokens())
    if (wxMatchWild(tokens.GetNextToken().Lower(), strName.Lower(), false))
      return true;
  return false;
}

void WriteApp(wxFileConfig& config, const wxString& strApp, const TMIMEApp& app)
{
  config.Write(strApp + "/Name", wxString(app.strName));
  config.Write(strApp + "/Path", wxString(app.strPath));
  config.Write(strApp + "/Params", wxString(app.strParams));
  config.Write(strApp + "/Quotes", app.bNeedQuotes);
}

} // namespace

CMIMEAppConfig::CMIMEAppConfig() : m_pConfig(COptionsConfig::OpenFile()), m_nNext(0)
{
  // Program paths and templates go to the program as the user wrote them:
  // "$HOME" in a template is the program's business, not the file's.
  m_pConfig->SetExpandEnvVars(false);
}

CMIMEAppConfig::~CMIMEAppConfig() {}

std::vector<TMIMEAppFilter> CMIMEAppConfig::ReadFilters() const
{
  std::vector<TMIMEAppFilter> aFilters;
  for (size_t i = 0; m_pConfig->HasGroup(TypeGroup(i)); ++i)
  {
    const wxString strGroup = TypeGroup(i);
    TMIMEAppFilter filter;
    filter.strType = VCM::CString(m_pConfig->Read(strGroup + "/Type", wxString()));
    filter.strSubType = VCM::CString(m_pConfig->Read(strGroup + "/SubType", wxString()));
    filter.strExtension = VCM::CString(m_pConfig->Read(strGroup + "/Extension", wxString()));
    aFilters.push_back(filter);
  }
  return aFilters;
}

wxString CMIMEAppConfig::FindGroup(const TMIMEAppFilter& filter) const
{
  const std::vector<TMIMEAppFilter> aFilters = ReadFilters();
  for (size_t i = 0; i < aFilters.size(); ++i)
    if (SameFilter(aFilters[i], filter))
      return TypeGroup(i);
  return wxString();
}

std::vector<TMIMEApp> CMIMEAppConfig::ReadApps(const wxString& strGroup, TAppKind nKind) const
{
  std::vector<TMIMEApp> aApps;
  for (size_t i = 0; !strGroup.empty() && m_pConfig->HasGroup(AppGroup(strGroup, nKind, i)); ++i)
  {
    const wxString strApp = AppGroup(strGroup, nKind, i);
    TMIMEApp app;
    app.strName = VCM::CString(m_pConfig->Read(strApp + "/Name", wxString()));
    app.strPath = VCM::CString(m_pConfig->Read(strApp + "/Path", wxString()));
    app.strParams = VCM::CString(m_pConfig->Read(strApp + "/Params", wxString()));
    m_pConfig->Read(strApp + "/Quotes", &app.bNeedQuotes, false);
    aApps.push_back(app);
  }
  return aApps;
}

bool CMIMEAppConfig::GetMIMEFilterFromType(const VCM::CString& strMIMEType, const VCM::CString& strPath,
                                           TMIMEAppFilter& filter) const
{
  const wxString strType = strMIMEType.BeforeFirst('/');
  const wxString strSubType = strMIMEType.Find('/') == wxNOT_FOUND ? wxString() : strMIMEType.AfterFirst('/');
  const wxString strName = wxFileName(strPath).GetFullName();
  const std::vector<TMIMEAppFilter> aFilters = ReadFilters();
  const TMIMEAppFilter* pByType = nullptr;
  const TMIMEAppFilter* pByName = nullptr;
  for (const TMIMEAppFilter& entry : aFilters)
  {
    const bool bType = !entry.strType.empty() && entry.strType.IsSameAs(strType, false) &&
                       entry.strSubType.IsSameAs(strSubType, false);
    // "*" covers every file as an empty pattern does, so a key of the
    // type naming the file's extension comes before it wherever it stands.
    const bool bEveryName = entry.strExtension.empty() || entry.strExtension == L"*";
    const bool bName = !entry.strExtension.empty() && MatchesName(entry.strExtension, strName);
    if (bType && bName && !bEveryName)
    {
      filter = entry;
      return true;
    }
    if (bType && bEveryName && pByType == nullptr)
      pByType = &entry;
    if (entry.strType.empty() && bName && pByName == nullptr)
      pByName = &entry;
  }
  const TMIMEAppFilter* pFound = pByType != nullptr ? pByType : pByName;
  if (pFound == nullptr)
    return false;
  filter = *pFound;
  return true;
}

bool CMIMEAppConfig::GetDefaultApp(TAppKind nKind, const TMIMEAppFilter& filter, TMIMEApp& app) const
{
  const wxString strGroup = FindGroup(filter);
  if (strGroup.empty())
    return false;
  const wxString strDefault = m_pConfig->Read(strGroup + "/Default" + KindName(nKind), wxString());
  if (strDefault.empty())
    return false;
  for (const TMIMEApp& candidate : ReadApps(strGroup, nKind))
    if (candidate.strName == strDefault)
    {
      app = candidate;
      return true;
    }
  return false;
}

bool CMIMEAppConfig::GetDefaultDiffApp(const TMIMEAppFilter& filter, TMIMEApp& app) const
{
  return GetDefaultApp(APP_DIFF, filter, app);
}

bool CMIMEAppConfig::GetDefaultMergeApp(const TMIMEAppFilter& filter, TMIMEApp& app) const
{
  return GetDefaultApp(APP_MERGE, filter, app);
}

bool CMIMEAppConfig::GetDefaultEditorApp(const TMIMEAppFilter& filter, TMIMEApp& app) const
{
  return GetDefaultApp(APP_EDITOR, filter, app);
}

bool CMIMEAppConfig::GetFirstApp(TAppKind nKind, const TMIMEAppFilter& filter, TMIMEApp& app)
{
  m_aListed = ReadApps(FindGroup(filter), nKind);
  m_nNext = 0;
  return GetNextMIMEApp(app);
}

bool CMIMEAppConfig::GetFirstMIMEDiffApp(const TMIMEAppFilter& filter, TMIMEApp& app)
{
  return GetFirstApp(APP_DIFF, filter, app);
}

bool CMIMEAppConfig::GetFirstMIMEMergeApp(const TMIMEAppFilter& filter, TMIMEApp& app)
{
  return GetFirstApp(APP_MERGE, filter, app);
}

bool CMIMEAppConfig::GetFirstMIMEEditorApp(const TMIMEAppFilter& filter, TMIMEApp& app)
{
  return GetFirstApp(APP_EDITOR, filter, app);
}

bool CMIMEAppConfig::GetNextMIMEApp(TMIMEApp& app)
{
  if (m_nNext >= m_aListed.size())
    return false;
  app = m_aListed[m_nNext++];
  return true;
}

void CMIMEAppConfig::AddMIMEFilter(const TMIMEAppFilter& filter)
{
  if (!FindGroup(filter).empty())
    return;
  const wxString strGroup = TypeGroup(ReadFilters().size());
  m_pConfig->Write(strGroup + "/Type", wxString(filter.strType));
  m_pConfig->Write(strGroup + "/SubType", wxString(filter.strSubType));
  m_pConfig->Write(strGroup + "/Extension", wxString(filter.strExtension));
  COptionsConfig::SaveFile(*m_pConfig);
}

void CMIMEAppConfig::AddMIMEApp(TAppKind nKind, const TMIMEAppFilter& filter, const TMIMEApp& app)
{
  AddMIMEFilter(filter);
  const wxString strGroup = FindGroup(filter);
  const wxString strApp = AppGroup(strGroup, nKind, ReadApps(strGroup, nKind).size());
  WriteApp(*m_pConfig, strApp, app);
  COptionsConfig::SaveFile(*m_pConfig);
}

void CMIMEAppConfig::SetDefaultApp(TAppKind nKind, const TMIMEAppFilter& filter, const VCM::CString& strName)
{
  AddMIMEFilter(filter);
  m_pConfig->Write(FindGroup(filter) + "/Default" + KindName(nKind), wxString(strName));
  COptionsConfig::SaveFile(*m_pConfig);
}

void CMIMEAppConfig::SetEditorApps(const TMIMEAppFilter& filter, const std::vector<TMIMEApp>& aApps)
{
  AddMIMEFilter(filter);
  const wxString strGroup = FindGroup(filter);
  for (size_t i = 0; m_pConfig->HasGroup(AppGroup(strGroup, APP_EDITOR, i)); ++i)
    m_pConfig->DeleteGroup(AppGroup(strGroup, APP_EDITOR, i));
  for (size_t i = 0; i < aApps.size(); ++i)
    WriteApp(*m_pConfig, AppGroup(strGroup, APP_EDITOR, i), aApps[i]);
  const wxString strDefault = strGroup + "/Default" + KindName(APP_EDITOR);
  if (aApps.empty())
    m_pConfig->DeleteEntry(strDefault);
  else
    m_pConfig->Write(strDefault, wxString(aApps.front().strName));
  COptionsConfig::SaveFile(*m_pConfig);
}

// --- display settings --------------------------------------------------------

VCM::CString CMIMEAppConfig::GetDiffPreProcessCmd(const TMIMEAppFilter& filter) const
{
  const wxString strGroup = FindGroup(filter);
  if (strGroup.empty())
    return VCM::CString();
  return VCM::CString(m_pConfig->Read(strGroup + "/" + PREPROCESS_KEY, wxString()));
}

bool CMIMEAppConfig::SetDiffPreProcessCmd(const TMIMEAppFilter& filter, const VCM::CString& strCommand)
{
  AddMIMEFilter(filter);
  const bool bStored = m_pConfig->Write(FindGroup(filter) + "/" + PREPROCESS_KEY, wxString(strCommand));
  COptionsConfig::SaveFile(*m_pConfig);
  return bStored;
}

bool CMIMEAppConfig::FormatXML(const TMIMEAppFilter& filter) const
{
  const wxString strGroup = FindGroup(filter);
  bool bFormat = false;
  if (!strGroup.empty())
    m_pConfig->Read(strGroup + "/" + FORMAT_XML_KEY, &bFormat, false);
  return bFormat;
}

bool CMIMEAppConfig::SetFormatXML(const TMIMEAppFilter& filter, bool bFormat)
{
  AddMIMEFilter(filter);
  const bool bStored = m_pConfig->Write(FindGroup(filter) + "/" + FORMAT_XML_KEY, bFormat);
  COptionsConfig::SaveFile(*m_pConfig);
  return bStored;
}

} // namespace VRO
} // namespace KOLVEX

namespace KOLVEX {
namespace VRO {

// A stored value outside the list is no choice: the server's holds.
bool CMIMEAppConfig::GetSyntaxHighlighting(const TMIMEAppFilter& filter, TSyntaxHighlighting& nChoice) const
{
  const wxString strGroup = FindGroup(filter);
  long nValue = -1;
  if (strGroup.empty() || !m_pConfig->Read(strGroup + "/" + HIGHLIGHTING_KEY, &nValue) || nValue < 0 ||
      nValue > HIGHLIGHTING_LAST)
    return false;
  nChoice = static_cast<TSyntaxHighlighting>(nValue);
  return true;
}

bool CMIMEAppConfig::SetSyntaxHighlighting(const TMIMEAppFilter& filter, TSyntaxHighlighting nChoice)
{
  if (static_cast<long>(nChoice) > HIGHLIGHTING_LAST)
    return false;
  AddMIMEFilter(filter);
  const bool bStored = m_pConfig->Write(FindGroup(filter) + "/" + HIGHLIGHTING_KEY, static_cast<long>(nChoice));
  COptionsConfig::SaveFile(*m_pConfig);
  return bStored;
}

} // namespace VRO
} // namespace KOLVEX
