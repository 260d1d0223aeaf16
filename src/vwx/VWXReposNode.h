#pragma once
// The node of one repository of a server, named after the repository. Its
// factory owns it and is where it reads everything about the repository:
// the view's name and feature word, and the server's connection.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VWX {

class CReposNodeFactory;

class CReposNode : public CNode
{
public:
  explicit CReposNode(CReposNodeFactory* pFactory);

  // Null once the repository is deleted: the node then answers as if it
  // had none.
  CReposNodeFactory* GetFactory() const { return m_bReposDeleted ? nullptr : m_pFactory; }
  VCM::CString GetTreeTxt() const override;
  VCM::CString GetTitle() const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void ResetCustomActions() { m_bCustomActionsLoaded = false; }

  static constexpr EImageId IMAGE = static_cast<EImageId>(4);

  // Feature bits of the repository that list a child.
  enum : uint32_t
  {
    FEATURE_ISSUE_VIEWS = 0x2,
    FEATURE_ALL_CHANGESETS = 0x20,
    FEATURE_FILE_TYPES = 0x200,
    FEATURE_SCRIPTS = 0x2000,
    FEATURE_MERGE_RULES = 0x80000,
    FEATURE_REPORTS = 0x400000
  };

private:
  VRO::CReposViewProxy* GetView() const;
  void AppendChildren(CReposNodeFactory* pFactory, uint32_t nFeatures, VCM::CArray<CNodePtr>& aChildren) const;

  CReposNodeFactory* m_pFactory;
  bool m_bReposDeleted;
  bool m_bRefreshing;
  bool m_bCustomActionsLoaded = false;
};

} // namespace VWX
} // namespace KOLVEX
