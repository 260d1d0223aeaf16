#include "VWXMyWorkspacesPageText.h"

#include <algorithm>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t STR_NORMAL_COLOUR[] = L"#b6b6b6";
const wchar_t STR_CHANGED_COLOUR[] = L"#53ab35";
const wchar_t STR_OUTOFDATE_ICON[] = L"<img src=\"home_warning.gif\" />";
const wchar_t STR_UPTODATE_ICON[] = L"";
const wchar_t STR_OUTOFDATE_MESSAGE[] =
  L"<font size=\"2\">This workspace is out of date<br> <a href=\"workspace#Compare:/*NodeID*/\">[View outstanding "
  L"changes]</a></font>";
const wchar_t STR_UPTODATE_MESSAGE[] = L"<font size=\"2\" color=\"#b6b6b6\">This workspace is up to date</font>";

// More workspaces than this give the recent section.
const size_t RECENT_FROM = 6;
const size_t RECENT_ROWS = 3;

const wchar_t* const ACTIVE_IMAGES[] = {L"home_update.gif", L"home_submit.gif", L"home_rebase.gif",
                                        L"home_delete.gif"};
const wchar_t* const DISABLED_IMAGES[] = {L"home_update_disabled.gif", L"home_submit_disabled.gif",
                                          L"home_rebase_disabled.gif", L"home_delete_disabled.gif"};

struct TFill
{
  const wchar_t* pszPlaceholder;
  VCM::CString strValue;
  // Every occurrence, or only the first.
  bool bAll;
};

// One pass over the template: a value put in is never searched again, so a
// name that holds a placeholder's text stays that text.
VCM::CString Fill(const VCM::CString& strTemplate, std::vector<TFill> aFills)
{
  std::vector<bool> aUsed(aFills.size(), false);
  wxString strOut;
  strOut.reserve(strTemplate.length() + 256);
  size_t nAt = 0;
  while (nAt < strTemplate.length())
  {
    const size_t nOpen = strTemplate.find(L"/*", nAt);
    if (nOpen == wxString::npos)
      break;
    strOut.append(strTemplate, nAt, nOpen - nAt);
    bool bFilled = false;
    for (size_t i = 0; i < aFills.size() && !bFilled; ++i)
    {
      const wxString strPlaceholder(aFills[i].pszPlaceholder);
      if (strTemplate.compare(nOpen, strPlaceholder.length(), strPlaceholder) != 0 || (aUsed[i] && !aFills[i].bAll))
        continue;
      strOut.append(aFills[i].strValue);
      aUsed[i] = true;
      nAt = nOpen + strPlaceholder.length();
      bFilled = true;
    }
    if (!bFilled)
    {
      strOut.append(L"/*");
      nAt = nOpen + 2;
    }
  }
  if (nAt < strTemplate.length())
    strOut.append(strTemplate, nAt, wxString::npos);
  return VCM::CString(strOut);
}

VCM::CString Number(unsigned int nValue) { return VCM::CString(wxString::Format(L"%u", nValue)); }

bool ByName(const CMyWorkspacesPageText::TWorkspace& a, const CMyWorkspacesPageText::TWorkspace& b)
{
  return a.strName.compare(b.strName) < 0;
}

size_t Shown(size_t nCount, int nLimit) { return nLimit <= 0 ? 0 : std::min(nCount, static_cast<size_t>(nLimit)); }

} // namespace

CMyWorkspacesPageText::CMyWorkspacesPageText(TReader fnRead) : m_fnRead(std::move(fnRead)) {}

VCM::CString CMyWorkspacesPageText::Escape(const VCM::CString& strText)
{
  wxString strOut;
  strOut.reserve(strText.length());
  for (wxString::const_iterator it = strText.begin(); it != strText.end(); ++it)
  {
    switch (static_cast<wchar_t>(*it))
    {
    case L'&': strOut += L"&amp;"; break;
    case L'<': strOut += L"&lt;"; break;
    case L'>': strOut += L"&gt;"; break;
    case L'"': strOut += L"&quot;"; break;
    case L'\'': strOut += L"&#39;"; break;
    default: strOut += *it; break;
    }
  }
  return VCM::CString(strOut);
}

VCM::CString CMyWorkspacesPageText::OutOfDateSuffix(int nOutOfDate)
{
  if (nOutOfDate == 1)
    return VCM::CString(L" (1 workspace is out of date)");
  if (nOutOfDate >= 2)
    return VCM::CString(wxString::Format(L" (%d workspaces are out of date)", nOutOfDate));
  return VCM::CString();
}

int CMyWorkspacesPageText::CompareByRecent(const TWorkspace& a, const TWorkspace& b)
{
  if (!a.bHasRecent || !b.bHasRecent)
    return a.bHasRecent == b.bHasRecent ? 0 : (a.bHasRecent ? -1 : 1);
  if (a.nRecentSubmit == b.nRecentSubmit)
    return 0;
  return a.nRecentSubmit > b.nRecentSubmit ? -1 : 1;
}

VCM::CString CMyWorkspacesPageText::AddWSRow(const VCM::CString& strTemplate, const TWorkspace& tWorkspace,
                                             bool bConnected)
{
  VCM::CString strRow = strTemplate;
  if (!bConnected)
  {
    for (size_t i = 0; i < sizeof(ACTIVE_IMAGES) / sizeof(ACTIVE_IMAGES[0]); ++i)
      strRow.Replace(ACTIVE_IMAGES[i], DISABLED_IMAGES[i], true);
  }
  const VCM::CString strID = Number(tWorkspace.nNodeID);
  const bool bUpToDate = tWorkspace.nStatus == 1;
  // The out-of-date message's own link names the workspace too.
  const VCM::CString strState =
    bUpToDate ? VCM::CString(STR_UPTODATE_MESSAGE) : Fill(VCM::CString(STR_OUTOFDATE_MESSAGE), {{L"/*NodeID*/", strID, true}});
  return Fill(strRow, {
                        {L"/*Changes Message*/", VCM::CString(tWorkspace.nChanges == 1 ? L"Change" : L"Changes"), false},
                        {L"/*Changes Colour*/",
                         VCM::CString(tWorkspace.nChanges != 0 ? STR_CHANGED_COLOUR : STR_NORMAL_COLOUR), false},
                        {L"/*State Icon*/", VCM::CString(bUpToDate ? STR_UPTODATE_ICON : STR_OUTOFDATE_ICON), false},
                        {L"/*State Message*/", strState, false},
                        {L"/*Changes Count*/", VCM::CString(wxString::Format(L"%d", tWorkspace.nChanges)), false},
                        {L"/*Name*/", Escape(tWorkspace.strName), false},
                        {L"/*Type*/", Escape(VCM::CString(tWorkspace.strType.Lower())), false},
                        {L"/*Stream*/", Escape(tWorkspace.strStream), false},
                        {L"/*NodeID*/", strID, true},
                      });
}

VCM::CString CMyWorkspacesPageText::WorkspaceTable(const VCM::CString& strTitle, const std::vector<TWorkspace>& aRows,
                                                   bool bConnected) const
{
  const VCM::CString strRowTemplate = m_fnRead(L"MyWorkspaces_Row.html");
  wxString strRows;
  for (const TWorkspace& tWorkspace : aRows)
    strRows += AddWSRow(strRowTemplate, tWorkspace, bConnected);
  const VCM::CString strHeader = Fill(m_fnRead(L"MyWorkspaces_Header.html"), {{L"/*Title*/", strTitle, true}});
  return Fill(m_fnRead(L"MyWorkspaces_Table.html"),
              {{L"/*Header*/", strHeader, true}, {L"/*Rows*/", VCM::CString(strRows), true}});
}

VCM::CString CMyWorkspacesPageText::WorkspacesPart(std::vector<TWorkspace>& aWorkspaces, bool bConnected) const
{
  if (aWorkspaces.empty())
    return m_fnRead(L"home_gettingstarted.htm");
  wxString strPart;
  const bool bRecent = aWorkspaces.size() > RECENT_FROM;
  if (bRecent)
  {
    std::stable_sort(aWorkspaces.begin(), aWorkspaces.end(),
                     [](const TWorkspace& a, const TWorkspace& b) { return CompareByRecent(a, b) < 0; });
    const std::vector<TWorkspace> aRecent(aWorkspaces.begin(), aWorkspaces.begin() + RECENT_ROWS);
    strPart += WorkspaceTable(VCM::CString(L"RECENTLY SUBMITTED"), aRecent, bConnected);
  }
  int nOutOfDate = 0;
  for (const TWorkspace& tWorkspace : aWorkspaces)
    nOutOfDate += tWorkspace.nStatus != 1 ? 1 : 0;
  const wxString strTitle = (bRecent ? L"ALL WORKSPACES" : L"WORKSPACES") + OutOfDateSuffix(nOutOfDate);
  std::stable_sort(aWorkspaces.begin(), aWorkspaces.end(), ByName);
  strPart += WorkspaceTable(VCM::CString(strTitle), aWorkspaces, bConnected);
  return VCM::CString(strPart);
}

// The first rows up to the limit, in the order given; every placeholder a
// row of any section has is filled where the template holds it.
VCM::CString CMyWorkspacesPageText::ItemsPart(const std::vector<TItem>& aItems, const TSection& tSection) const
{
  const size_t nShown = Shown(aItems.size(), tSection.nLimit);
  if (nShown == 0)
    return VCM::CString();
  const VCM::CString strRow = m_fnRead(tSection.pszRow);
  const VCM::CString strLinkedRow = m_fnRead(tSection.pszLinkedRow != nullptr ? tSection.pszLinkedRow : tSection.pszRow);
  wxString strRows;
  for (size_t i = 0; i < nShown; ++i)
    strRows += Fill(aItems[i].bLinked ? strLinkedRow : strRow, {{L"/*NodeID*/", Number(aItems[i].nNodeID), true},
                                                                {L"/*ID*/", Escape(aItems[i].strID), true},
                                                                {L"/*Name*/", Escape(aItems[i].strName), false},
                                                                {L"/*Count*/", Escape(aItems[i].strCount), false},
                                                                {L"/*Path*/", Escape(aItems[i].strPath), false},
                                                                {L"/*Priority*/", Escape(aItems[i].strPriority), true}});
  return Fill(m_fnRead(tSection.pszTable), {{L"/*Title*/", VCM::CString(tSection.pszTitle), false},
                                            {L"/*Table*/", VCM::CString(tSection.pszKind), true},
                                            {L"/*Rows*/", VCM::CString(strRows), true}});
}

VCM::CString CMyWorkspacesPageText::Build(TContent tContent) const
{
  const VCM::CString strWorkspaces = WorkspacesPart(tContent.aWorkspaces, tContent.bConnected);
  const VCM::CString strPending =
    ItemsPart(tContent.aPendingMerges, {L"MyTasks_PendingMerge_Row.html", nullptr, L"MyTasks_PendingMerge_Table.html",
                                        L"", L"PendingMerge", tContent.nPendingLimit});
  const VCM::CString strConflicts =
    ItemsPart(tContent.aConflicts, {L"MyTasks_ConflictMerge_Row.html", nullptr, L"MyTasks_Merge_Table.html",
                                    L"UPDATE CONFLICTS", L"ConflictMerge", tContent.nConflictLimit});
  const VCM::CString strFeatures =
    ItemsPart(tContent.aFeatures, {L"MyTasks_AssignedFeatures_Row.html", L"MyTasks_CompletedFeatures_Row.html",
                                   L"MyTasks_Merge_Table.html", L"MY FEATURES", L"CompletedFeatures",
                                   tContent.nFeatureLimit});
  return Fill(m_fnRead(L"MyWorkspaces.html"), {{L"/*repository_name*/", Escape(tContent.strRepository), true},
                                               {L"/*repository_server*/", Escape(tContent.strServer), true},
                                               {L"/*Workspaces*/", strWorkspaces, true},
                                               {L"/*Pending Changes*/", strPending, true},
                                               {L"/*Update Conflicts*/", strConflicts, true},
                                               {L"/*Completed Features*/", strFeatures, true}});
}

} // namespace VWX
} // namespace KOLVEX
