/*
 * Keeps the applications and display settings of file types as numbered groups of the options
 * file. A lookup turns its key into a group path with FindGroup, which walks the stored keys
 * afresh, and then reads entries below that path; an empty path means the key is not stored.
 * GetFirstApp fills m_aListed and GetNextMIMEApp steps through it, so one object holds one
 * application listing at a time. Setters change the object's own wxFileConfig in memory and then
 * call SaveFile.
 */
#include "VROMIMEAppConfig.h"

#include "VROOptionsConfig.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace KOLVEX {
namespace VRO {

namespace {

// [FileTypes/Type<n>] holds a key, [FileTypes/Type<n>/<Kind><m>] its
// applications; both numbered from 1 without gaps.
const wxString TYPES_GROUP = "/FileTypes";
const wxString PREPROCESS_KEY = "DiffPreProcessCmd";
const wxString FORMAT_XML_KEY = "FormatXML";
const wxString HIGHLIGHTING_KEY = "SyntaxHighlighting";
// The highest choice that is read or stored; it has to move when the enumeration gets a value
// after shPython.
const long HIGHLIGHTING_LAST = shPython;

// The names are part of the file's keys: "Diff" gives both the group Diff1 and the entry
// DefaultDiff. Changing one would leave stored settings unread.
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

// Indexes count from 0 and groups from 1: index 0 gives /FileTypes/Type1.
wxString TypeGroup(size_t nIndex)
{
  return TYPES_GROUP + wxString::Format("/Type%zu", nIndex + 1);
}

// Index 1 of the editors under /FileTypes/Type3 gives /FileTypes/Type3/Editor2.
wxString AppGroup(const wxString& strTypeGroup, CMIMEAppConfig::TAppKind nKind, size_t nIndex)
{
  return strTypeGroup + "/" + KindName(nKind) + wxString::Format("%zu", nIndex + 1);
}

// Extensions and patterns match names without case, so "TXT" and "txt"
// are one key.
bool SameFilter(const TMIMEAppFilter& a, const TMIMEAppFilter& b)
{
  return a.strType.IsSameAs(b.strType, false) && a.strSubType.IsSameAs(b.strSubType, false) &&
         a.strExtension.IsSameAs(b.strExtension, false);
}

// Changes the open configuration only; the caller saves, so a whole list of applications takes one
// save.
void WriteApp(wxFileConfig& config, const wxString& strApp, const TMIMEApp& app)
{
  config.Write(strApp + "/Name", wxString(app.strName));
  config.Write(strApp + "/Path", wxString(app.strPath));
  config.Write(strApp + "/Params", wxString(app.strParams));
  config.Write(strApp + "/Quotes", app.bNeedQuotes);
}

} // namespace

CMIMEAppConfig::CMIMEAppConfig() : m_pConfig(COptionsConfig::OpenFile()), m_nNext(0), m_nNextFilter(0)
{
  // Program paths and templates go to the program as the user wrote them:
  // "$HOME" in a template is the program's business, not the file's.
  m_pConfig->SetExpandEnvVars(false);
}

CMIMEAppConfig::~CMIMEAppConfig() {}

// Stops at the first missing number, so a key's place in the result is also its group index, which
// FindGroup and StoreFilter rely on. With Type1, Type2 and Type4 in the file, two keys are read.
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

// The first match in the settings' order wins. The filter has to be a stored key: "*" is compared
// as text here, not as a pattern.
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
  // Without the check for an empty group the path would be /Editor1, looked up at the root of the
  // file.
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

// The default is stored by name, so it counts only while an application of the kind has that name;
// where two share it, the first is given.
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

// Replaces the listing of an earlier call, whatever its kind, and hands out the first entry
// through GetNextMIMEApp. A key that is not stored can still list the built-in applications once
// it was initialised.
bool CMIMEAppConfig::GetFirstApp(TAppKind nKind, const TMIMEAppFilter& filter, TMIMEApp& app)
{
  const wxString strGroup = FindGroup(filter);
  m_aListed = ReadApps(strGroup, nKind);
  m_nNext = 0;
  if (m_aListed.empty() && IsInitialised(nKind, filter))
    m_aListed = DefaultApps(nKind);
  // Files written before the lists were kept in order name their default
  // anywhere in the list: the first listed is the default everywhere.
  const wxString strDefault =
    strGroup.empty() ? wxString() : m_pConfig->Read(strGroup + "/Default" + KindName(nKind), wxString());
  // Applications A, B, C with the default C are listed as C, A, B; the file keeps its order.
  // Nothing moves when the first already has the default's name.
  for (size_t i = 1; !strDefault.empty() && i < m_aListed.size(); ++i)
    if (m_aListed[i].strName == strDefault && m_aListed[0].strName != strDefault)
    {
      // Copied before the erase, which would invalidate a reference into the list.
      const TMIMEApp tDefault = m_aListed[i];
      m_aListed.erase(m_aListed.begin() + static_cast<long>(i));
      m_aListed.insert(m_aListed.begin(), tDefault);
      break;
    }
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

// Leaves app unchanged at the end of the list; before a first call has filled the list it answers
// false too.
bool CMIMEAppConfig::GetNextMIMEApp(TMIMEApp& app)
{
  if (m_nNext >= m_aListed.size())
    return false;
  app = m_aListed[m_nNext++];
  return true;
}

bool CMIMEAppConfig::AddMIMEFilter(const TMIMEAppFilter& filter)
{
  // TakeFault stands first so that the call is recorded even when the key is then refused.
  if (TakeFault(L"AddMIMEFilter") || filter.strType.empty() || !FindGroup(filter).empty())
    return false;
  return StoreFilter(filter);
}

// A key that is already there answers true without a save. A new one takes the next number: with
// two keys stored it becomes Type3.
bool CMIMEAppConfig::StoreFilter(const TMIMEAppFilter& filter)
{
  if (!FindGroup(filter).empty())
    return true;
  const wxString strGroup = TypeGroup(ReadFilters().size());
  m_pConfig->Write(strGroup + "/Type", wxString(filter.strType));
  m_pConfig->Write(strGroup + "/SubType", wxString(filter.strSubType));
  m_pConfig->Write(strGroup + "/Extension", wxString(filter.strExtension));
  return COptionsConfig::SaveFile(*m_pConfig);
}

void CMIMEAppConfig::AddMIMEApp(TAppKind nKind, const TMIMEAppFilter& filter, const TMIMEApp& app)
{
  // A new key needs its group first; otherwise FindGroup would give an empty path and the
  // application would land at the root of the file.
  StoreFilter(filter);
  const wxString strGroup = FindGroup(filter);
  const wxString strApp = AppGroup(strGroup, nKind, ReadApps(strGroup, nKind).size());
  WriteApp(*m_pConfig, strApp, app);
  COptionsConfig::SaveFile(*m_pConfig);
}

// The name is not checked against the applications: GetDefaultApp answers false until one of the
// kind has it.
void CMIMEAppConfig::SetDefaultApp(TAppKind nKind, const TMIMEAppFilter& filter, const VCM::CString& strName)
{
  StoreFilter(filter);
  m_pConfig->Write(FindGroup(filter) + "/Default" + KindName(nKind), wxString(strName));
  COptionsConfig::SaveFile(*m_pConfig);
}

bool CMIMEAppConfig::SetEditorApps(const TMIMEAppFilter& filter, const VCM::CArray<TMIMEApp>& aApps)
{
  return SetApps(APP_EDITOR, L"SetEditorApps", filter, aApps);
}

bool CMIMEAppConfig::SetDiffApps(const TMIMEAppFilter& filter, const VCM::CArray<TMIMEApp>& aApps)
{
  return SetApps(APP_DIFF, L"SetDiffApps", filter, aApps);
}

bool CMIMEAppConfig::SetMergeApps(const TMIMEAppFilter& filter, const VCM::CArray<TMIMEApp>& aApps)
{
  return SetApps(APP_MERGE, L"SetMergeApps", filter, aApps);
}

bool CMIMEAppConfig::SetApps(TAppKind nKind, const wchar_t* pszSetter, const TMIMEAppFilter& filter,
                             const VCM::CArray<TMIMEApp>& aApps)
{
  const wxString strGroup = FindGroup(filter);
  if (TakeFault(pszSetter) || strGroup.empty())
    return false;
  // Old groups go first, since a shorter list would not overwrite them all: of three editors
  // replaced by one, Editor2 and Editor3 would still be listed.
  for (size_t i = 0; m_pConfig->HasGroup(AppGroup(strGroup, nKind, i)); ++i)
    m_pConfig->DeleteGroup(AppGroup(strGroup, nKind, i));
  for (int i = 0; i < aApps.GetCount(); ++i)
    WriteApp(*m_pConfig, AppGroup(strGroup, nKind, static_cast<size_t>(i)), aApps[i]);
  const wxString strDefault = strGroup + "/Default" + KindName(nKind);
  // With an empty list the old default would name an application that was just removed.
  if (aApps.GetCount() == 0)
    m_pConfig->DeleteEntry(strDefault);
  else
    m_pConfig->Write(strDefault, wxString(aApps[0].strName));
  return COptionsConfig::SaveFile(*m_pConfig);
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
  if (TakeFault(L"SetDiffPreProcessCmd"))
    return false;
  // From here the key has a group in memory, so the FindGroup below does not come back empty.
  StoreFilter(filter);
  const bool bStored = m_pConfig->Write(FindGroup(filter) + "/" + PREPROCESS_KEY, wxString(strCommand));
  COptionsConfig::SaveFile(*m_pConfig);
  return bStored;
}

bool CMIMEAppConfig::FormatXML(const TMIMEAppFilter& filter) const
{
  const wxString strGroup = FindGroup(filter);
  bool bFormat = false;
  // Skipped without a group, as the path would otherwise be /FormatXML at the root of the file.
  if (!strGroup.empty())
    m_pConfig->Read(strGroup + "/" + FORMAT_XML_KEY, &bFormat, false);
  return bFormat;
}

bool CMIMEAppConfig::SetFormatXML(const TMIMEAppFilter& filter, bool bFormat)
{
  if (TakeFault(L"SetFormatXML"))
    return false;
  StoreFilter(filter);
  const bool bStored = m_pConfig->Write(FindGroup(filter) + "/" + FORMAT_XML_KEY, bFormat);
  COptionsConfig::SaveFile(*m_pConfig);
  return bStored;
}

} // namespace VRO
} // namespace KOLVEX

namespace KOLVEX {
namespace VRO {

bool CMIMEAppConfig::DeleteEntry(const TMIMEAppFilter& filter, const VCM::CString& strKey)
{
  const wxString strGroup = FindGroup(filter);
  if (TakeFault(L"DeleteEntry") || strGroup.empty())
    return false;
  const wxString strEntry = strGroup + "/" + wxString(strKey);
  // Answered here because wxFileConfig's DeleteEntry returns false for an entry that does not
  // exist.
  if (!m_pConfig->HasEntry(strEntry))
    return true;
  // The false keeps wxFileConfig from removing the group along with its last entry, which would
  // leave a gap in the Type numbers and hide the keys after it.
  return m_pConfig->DeleteEntry(strEntry, false) && COptionsConfig::SaveFile(*m_pConfig);
}

// A stored value outside the list is no choice: the server's holds.
bool CMIMEAppConfig::GetSyntaxHighlighting(const TMIMEAppFilter& filter, TSyntaxHighlighting& nChoice) const
{
  const wxString strGroup = FindGroup(filter);
  long nValue = -1;
  // Text that does not read as a number ends here too; nChoice is written only past this check.
  if (strGroup.empty() || !m_pConfig->Read(strGroup + "/" + HIGHLIGHTING_KEY, &nValue) || nValue < 0 ||
      nValue > HIGHLIGHTING_LAST)
    return false;
  nChoice = static_cast<TSyntaxHighlighting>(nValue);
  return true;
}

// Looks for the entry without reading its value, so a stored 99 gives true here and false in
// GetSyntaxHighlighting.
bool CMIMEAppConfig::HasSyntaxHighlighting(const TMIMEAppFilter& filter) const
{
  const wxString strGroup = FindGroup(filter);
  return !strGroup.empty() && m_pConfig->HasEntry(strGroup + "/" + HIGHLIGHTING_KEY);
}

bool CMIMEAppConfig::SetSyntaxHighlighting(const TMIMEAppFilter& filter, TSyntaxHighlighting nChoice)
{
  // A choice past the last one is refused before StoreFilter, so it adds no key to the settings.
  if (TakeFault(L"SetSyntaxHighlighting") || static_cast<long>(nChoice) > HIGHLIGHTING_LAST)
    return false;
  StoreFilter(filter);
  const bool bStored = m_pConfig->Write(FindGroup(filter) + "/" + HIGHLIGHTING_KEY, static_cast<long>(nChoice));
  COptionsConfig::SaveFile(*m_pConfig);
  return bStored;
}

} // namespace VRO
} // namespace KOLVEX
