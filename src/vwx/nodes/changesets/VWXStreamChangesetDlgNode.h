#pragma once
// A changeset window opened on a changeset of a stream. Every request makes
// a new one, which its factory lists until the node goes; the node is named
// after the window's title.

#include "VROChange.h"
#include "VWXChangesetDlgAction.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamChangesetDlgNode : public CNode
{
public:
  CStreamChangesetDlgNode(CStreamNodeFactory* pFactory, const VRO::TChange& change, TChangesetDlgAction nAction,
                          TNodeType nType);

  const VRO::TChange& GetChange() const { return m_tChange; }
  TChangesetDlgAction GetAction() const { return m_nAction; }

  // "%s changeset" to submit or shelve, "%s changeset 'shelveset/%d'" for
  // a shelved changeset, else "%s changeset '%s'" with the changeset's
  // display ID (its ID text when it has none).
  static VCM::CString GetTitle(TChangesetDlgAction nAction, const VRO::TChange& change);

private:
  VRO::TChange m_tChange;
  TChangesetDlgAction m_nAction;
};

} // namespace VWX
} // namespace KOLVEX
