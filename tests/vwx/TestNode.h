#pragma once
// A node whose every answer a test sets, and which records what it is
// asked: the fixture of the node model's tests and of the views' window
// tests. Its children come from its refresh, as a real node's do.

#include "KVXBaseException.h"
#include "VWXFilterObject.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

using VWX::CNode;
using VWX::CNodePtr;
using VWX::CPerspectivePtr;
using VWX::TNodeType;

// What nodes were asked, in order, one line per call ("Refresh b 0 0 0",
// "SetDirty b 1", "SetChecked b 0", "ListColTxt b 1", "Empty b", ...). Nodes may share
// one so that a test sees the order across them.
struct TCallLog
{
  std::vector<std::string> aCalls;

  int Count(const std::string& strPrefix) const;
  void Clear() { aCalls.clear(); }
};

// The failure a refresh can be made to throw.
class ETestRefreshFailed : public EBaseException
{
public:
  explicit ETestRefreshFailed(const VCM::CString& strText) : m_strText(strText) {}
  VCM::CString GetErrorMessage() const override { return m_strText; }

private:
  VCM::CString m_strText;
};

// A filter that passes the children it names (by tree text) while it holds
// a filter text. The test owns it.
class CTestFilter : public VWX::CFilterObject
{
public:
  CTestFilter(CPerspectivePtr perspective, CNodePtr node) : VWX::CFilterObject(perspective, node) {}

  bool IncludeChild(CNodePtr child) override;
  void Initialise() override { ++nInitialised; }
  bool DeleteWhenNotNeeded() override { return false; }

  std::set<std::wstring> aPassing;
  int nInitialised = 0;
};

class CTestNode : public CNode
{
public:
  // The default type is that of no class the client converts test nodes
  // to: a typed handle never takes a test node for a node of its class.
  static constexpr TNodeType DEFAULT_TYPE = VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE;

  explicit CTestNode(const wchar_t* pszName = L"", unsigned int nStyle = 0, TNodeType nType = DEFAULT_TYPE,
                     VWX::CNodeFactory* pFactory = nullptr);
  ~CTestNode() override;

  // --- what the test sets ---
  // The children each population produces from now on, in order. Until a
  // plan is set a population produces the children the node has, those
  // AddChild gave it among them.
  void SetPlannedChildren(const std::vector<CNode*>& aChildren)
  {
    m_aPlanned = aChildren;
    m_bPlanned = true;
  }
  // Gives the node these children now, as a population would.
  void Populate(const std::vector<CNode*>& aChildren);
  // The next populations throw with the text (empty: they do not), after
  // producing the planned children that many: a failure part-way.
  void SetRefreshFailure(const wchar_t* pszText, int nProducedFirst = 0)
  {
    m_strFailure = pszText;
    m_nProducedBeforeFailure = nProducedFirst;
  }
  // Each population finds the server away, as a node that needs one does.
  void SetProducesOffline(bool bFlag) { m_bProducesOffline = bFlag; }
  void SetColumns(const std::vector<VCM::CString>& aHeaders) { m_aHeaders = aHeaders; }
  void SetCell(int nColumn, const VCM::CString& strText) { m_mapCells[nColumn] = strText; }
  void SetShownOnlyWithChildren(bool bFlag) { m_bOnlyWithChildren = bFlag; }
  // How many times the node produced its children.
  int GetProducedCount() const { return m_nProduced; }
  // The answer to a list command and to its update-UI query ("ListCmd b
  // 20100", "ListUpdateUI b 20100"); commands without one get the node's
  // defaults.
  void SetListAnswer(unsigned int nCommand, bool bAnswer) { m_mapListAnswers[nCommand] = bAnswer; }
  // The filter ConstructFilterObject builds; without one it builds the
  // node's own, the common filter.
  void SetFilterToBuild(CTestFilter* pFilter) { m_pFilterToBuild = pFilter; }
  // ConstructFilterObject builds nothing at all.
  void SetBuildsNoFilter(bool bFlag) { m_bBuildsNoFilter = bFlag; }
  void SetGone(bool* pGone) { m_pGone = pGone; }
  // Calls go to that log from now on (the node's own log otherwise).
  void ShareLog(TCallLog* pLog) { m_pLog = pLog; }

  TCallLog& Log() { return *m_pLog; }
  int GetConstructFilterCount() const { return m_nConstructFilter; }
  std::string Name() const;

  // --- the node's answers ---
  void Refresh(int nDepth, bool bForce, bool bDeferred) override;
  void SetDirty(bool bFlag) override;
  void SetChecked(bool bState, bool bUnused) override;
  VCM::CString GetListColTxt(int nColumn) override;
  int GetListColCount() const override { return static_cast<int>(m_aHeaders.size()); }
  VCM::CString GetListColHeader(int nColumn) const override;
  bool OnlyDisplayedWithChildren() const override { return m_bOnlyWithChildren; }
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;
  void Empty() override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  void PopulateListMenu(VWX::CCommonMenu& menu) override;

private:
  void Record(const std::string& strCall);

  TCallLog m_tOwnLog;
  TCallLog* m_pLog;
  std::vector<CNode*> m_aPlanned;
  bool m_bPlanned = false;
  VCM::CString m_strFailure;
  int m_nProducedBeforeFailure = 0;
  bool m_bProducesOffline = false;
  std::vector<VCM::CString> m_aHeaders;
  std::map<int, VCM::CString> m_mapCells;
  bool m_bOnlyWithChildren = false;
  int m_nProduced = 0;
  std::map<unsigned int, bool> m_mapListAnswers;
  CTestFilter* m_pFilterToBuild = nullptr;
  bool m_bBuildsNoFilter = false;
  int m_nConstructFilter = 0;
  bool* m_pGone = nullptr;
};

// The names of the nodes, in order.
std::vector<std::string> NodeNames(const VCM::CArray<CNodePtr>& aNodes);

// A factory that counts the nodes handed back to it and deletes them.
class CTestNodeFactory : public VWX::CNodeFactory
{
public:
  void RemoveNode(CNode* pNode) override;
  VWX::CConnectionNodeFactory* GetConnectionFactory() override { return nullptr; }

  int nRemoved = 0;
  std::vector<uint32_t> aRemovedIDs;
};

} // namespace TEST
} // namespace KOLVEX
