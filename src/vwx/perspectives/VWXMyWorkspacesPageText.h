#pragma once
// The text of the Workspaces home page, built from the page's templates
// and what its rows say, apart from any window or node so that what the
// page reads can be checked as text. Every text put into a template is
// HTML-escaped: a workspace, stream or feature name holding markup shows
// as those characters and adds no link.

#include "VCMString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CMyWorkspacesPageText
{
public:
  // What a row of a workspace shows.
  struct TWorkspace
  {
    unsigned int nNodeID = 0;
    VCM::CString strName;
    VCM::CString strStream;
    VCM::CString strType;
    int nChanges = 0;
    // 1 up to date, 2 out of date, anything else unknown.
    int nStatus = 0;
    bool bHasRecent = false;
    int64_t nRecentSubmit = 0;
  };
  // A pending merge, a conflicting one or a feature.
  struct TItem
  {
    unsigned int nNodeID = 0;
    VCM::CString strID;
    VCM::CString strName;
    VCM::CString strPath;
    VCM::CString strCount;
    VCM::CString strPriority;
    // A feature: whether it has a linked stream.
    bool bLinked = false;
  };
  struct TContent
  {
    VCM::CString strRepository;
    VCM::CString strServer;
    bool bConnected = true;
    std::vector<TWorkspace> aWorkspaces;
    // Each in the order its rows are shown.
    std::vector<TItem> aPendingMerges;
    std::vector<TItem> aConflicts;
    std::vector<TItem> aFeatures;
    // Each section's most rows; 0 or less hides it.
    int nPendingLimit = 5;
    int nConflictLimit = 5;
    int nFeatureLimit = 5;
  };
  // The template of that name, empty when there is none.
  typedef std::function<VCM::CString(const wchar_t*)> TReader;

  explicit CMyWorkspacesPageText(TReader fnRead);

  VCM::CString Build(const TContent& tContent) const;
  // The row template filled for the workspace; bConnected false gives the
  // disabled images.
  static VCM::CString AddWSRow(const VCM::CString& strTemplate, const TWorkspace& tWorkspace, bool bConnected);
  // "&", "<", ">", '"' and "'" as entities.
  static VCM::CString Escape(const VCM::CString& strText);
  static void EscapeInto(wxString& strOut, const wxString& strText);
  // The title's suffix for that many workspaces out of date.
  static VCM::CString OutOfDateSuffix(int nOutOfDate);
  // Newest first, those never submitted from last; equal times answer 0.
  static int CompareByRecent(const TWorkspace& a, const TWorkspace& b);

private:
  // A section of merges or features: its row templates (the second for
  // an item with a linked stream, when it differs), its table, title and
  // kind, and its most rows.
  struct TSection
  {
    const wchar_t* pszRow;
    const wchar_t* pszLinkedRow;
    const wchar_t* pszTable;
    const wchar_t* pszTitle;
    const wchar_t* pszKind;
    int nLimit;
  };
  // Each part is written straight into the page: a row's text is written
  // once.
  void WriteWorkspaces(wxString& strOut, const std::vector<TWorkspace>& aWorkspaces, bool bConnected) const;
  void WriteItems(wxString& strOut, const std::vector<TItem>& aItems, const TSection& tSection) const;

  TReader m_fnRead;
};

} // namespace VWX
} // namespace KOLVEX
