#pragma once
// The list of all submitted changesets of a repository, "All Changesets".
// Its filter hands the typed text to it, and it asks the server for the
// changesets that match; each row is the changeset node of its own
// stream's factory.

#include "VCMString.h"

#include <cstdint>
#include <map>
#include "VWXLoadedChangesetsNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CArchivedChangesetsAllNode : public CLoadedChangesetsNode
{
public:
  // The repository's "All Changesets" node.
  explicit CArchivedChangesetsAllNode(CReposNodeFactory* pFactory);
  CArchivedChangesetsAllNode(CNodeFactory* pFactory, const VCM::CString& strName);

  void SetFilterString(const VCM::CString& strFilter) { m_strFilter = strFilter; }
  const VCM::CString& GetFilterString() const { return m_strFilter; }
  void ConstructFilterObject(CPerspectivePtr perspective) override;

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  VCM::CString m_strFilter;
  // The filter of the list the rows held came from.
  VCM::CString m_strLoadedFilter;
  // The factory of each stream met by the refresh under way; null for a
  // stream that has no node.
  std::map<uint32_t, CStreamNodeFactory*> m_mapFactories;
};

} // namespace VWX
} // namespace KOLVEX
