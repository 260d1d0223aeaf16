#pragma once
// Every window that shows a node, or that a perspective manages like one.
// It registers itself with its perspective, or with the main frame when it
// belongs to none, and unregisters itself as it goes, so no registry keeps
// a window that is gone.

#include "VCMString.h"
#include "VROOptionsConfig.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <cstdint>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class IWndDetail
{
public:
  // The kinds of detail window. A kind that floats by default, or that a
  // floating frame remembers the place of, has a name and an option below.
  enum TWndType : int32_t
  {
    WND_TYPE_LIST_VIEW = 0,
    WND_TYPE_TREE_VIEW = 1,
    WND_TYPE_TREE_LIST_VIEW = 2,
    WND_TYPE_STREAMS = 3,
    WND_TYPE_CHANGESET = 4,
    WND_TYPE_EDITOR = 5,
    WND_TYPE_HOME_PAGE = 6,
    WND_TYPE_OFFLINE_VIEW = 7,
    WND_TYPE_ISSUE_STM = 8,
    WND_TYPE_XRC_EDITOR = 9,
    WND_TYPE_SCRIPTS = 10,
    WND_TYPE_FORM_EDITOR = 11,
    WND_TYPE_REPORT = 12,
    WND_TYPE_ISSUE = 13,
    WND_TYPE_ANNOTATE = 14,
    WND_TYPE_MANAGE_COMPONENTS = 15,
    WND_TYPE_STREAM_COMPARE = 16,
    WND_TYPE_FILE_HISTORY = 17,
    WND_TYPE_UNUSED_18 = 18,
    // Perspectives are detail windows of this type and register nowhere.
    WND_TYPE_PERSPECTIVE = 19,
    WND_TYPE_UNUSED_20 = 20,
    WND_TYPE_DIFF = 21,
    WND_TYPE_STREAM_TYPE_LIST = 22,
    WND_TYPE_STREAM_TYPE_CHART = 23,
    WND_TYPE_CREATE_PROJECT = 24,
    WND_TYPE_STREAM_SEARCH = 25
  };

  // Without a perspective the window registers with the main frame, which
  // must exist. The flag is the window's own.
  IWndDetail(CPerspectivePtr perspective, TWndType nWndType, bool bFlag);
  IWndDetail(const IWndDetail&) = delete;
  IWndDetail& operator=(const IWndDetail&) = delete;

  // --- the operations a window may change, in slot order ---

  // Leaves the deferred refreshes first, so no queued refresh reaches a
  // window that is gone; while the frame shuts down it unregisters from
  // nothing.
  virtual ~IWndDetail();
  // The window is about to show another node, or to close.
  virtual void OnNavigateAway(bool /*bClosing*/) {}
  // Before a submit: false stops it (a window whose unsaved changes failed
  // to save).
  virtual bool OnPreSubmit() { return true; }
  // The node (this window's or another) was marked dirty.
  virtual void Refresh(CNodePtr node, bool bDeep);
  // The application's deferred refresh.
  virtual void DoRefresh() {}
  // The next PopulateIfNecessary fills and lays out the window again, even
  // for the same node.
  virtual void SetNode(CNodePtr node);
  virtual CNodePtr GetNode() const { return m_tNode; }
  // Populates once per node, then lays out once when asked.
  virtual void PopulateIfNecessary(bool bLayout);
  virtual wxWindow* GetWxWnd() = 0;
  virtual void FreezeWnd() {}
  // True also repopulates the window.
  virtual void ThawWnd(bool /*bRepopulate*/) {}
  // Fills the window from its node.
  virtual void Populate() = 0;
  virtual void DoInitialLayout() {}

  // --- the rest ---

  void LayoutIfNecessary();
  // The name a floating frame keeps its place under; empty for kinds that
  // have none.
  VCM::CString GetFloatingDlgName() const;
  // The float-by-default option of the kind; FLOAT_NONE for kinds that
  // never float by default.
  static VRO::COptionsConfig::TFloatingWnd GetFloatingWndOptionType(TWndType nWndType);

  TWndType GetWndType() const { return m_nWndType; }
  CPerspectivePtr GetOwnerPerspective() const { return m_tPerspective; }
  bool GetWndFlag() const { return m_bWndFlag; }
  bool IsPopulated() const { return m_bPopulated; }
  bool IsLaidOut() const { return m_bLaidOut; }
  // The perspective tells its windows when it goes first.
  void ForgetPerspective() { m_tPerspective = CPerspectivePtr(); }

private:
  CPerspectivePtr m_tPerspective;
  TWndType m_nWndType;
  CNodePtr m_tNode;
  bool m_bPopulated;
  bool m_bLaidOut;
  bool m_bWndFlag;
};

} // namespace VWX
} // namespace KOLVEX
