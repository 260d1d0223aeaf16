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

  int32_t GetDisplayWndType() override;
  // A new changeset window over the stream's changeset in the
  // perspective's containing window. A review's window is not built here.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

  // "%s changeset" to submit or shelve, "%s changeset 'shelveset/%d'" for
  // a shelved changeset, else "%s changeset '%s'" with the changeset's
  // display ID (its ID text when it has none).
  static VCM::CString GetTitle(TChangesetDlgAction nAction, const VRO::TChange& change);

protected:
  // The changeset window's kind among the detail windows.
  static const int32_t WND_TYPE_CHANGESET_DLG = 4;

private:
  VRO::TChange m_tChange;
  TChangesetDlgAction m_nAction;
};

} // namespace VWX
} // namespace KOLVEX
