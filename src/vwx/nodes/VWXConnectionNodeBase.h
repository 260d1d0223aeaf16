#pragma once
// What a registered server's node shows and does, in the explorer and in
// the navigation tree: its texts and images, the bold mark of the server
// last worked in, its context menu and commands (connect, disconnect,
// create a repository, custom actions, global properties, edit and delete
// the registration), the one automatic connect, and the "Connecting..."
// child while a connect goes on in the background.

#include "VCMArray.h"
#include "VROCustomAction.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXNode.h"

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
class CServerInfo;
} // namespace VRM

namespace VWX {

class CConnectionNodeFactory;

class CConnectionNodeBase : public CNode
{
public:
  // The access bits this node reads.
  enum : unsigned int
  {
    ACCESS_USERS = 0x1,
    ACCESS_POLICIES = 0x2,
    ACCESS_EVENTS = 0x4,
    ACCESS_CREATE_REPOSITORY = 0x8,
    ACCESS_SCRIPTS = 0x40,
    ACCESS_ISSUES = 0x100,
    ACCESS_FILE_TYPES = 0x200,
    ACCESS_CUSTOM_ACTIONS = 0x800,
    ACCESS_PLUGINS = 0x4000
  };

  CConnectionNodeBase(TNodeType nType, CConnectionNodeFactory* pFactory);

  VCM::CString GetTitle() const override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  VCM::CString GetTabTxt() override;
  VCM::CString GetToolTipTxt() override;
  bool IsBold() override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  void DoTreeExpansion(CPerspectivePtr perspective) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

  // The server's proxy; every operation below reaches the server through
  // it.
  virtual VRM::CConnectionProxy* GetConnection() const = 0;

  CConnectionNodeFactory* GetConnectionFactory() const { return m_pConnectionFactory; }
  // Waits for the connection; nothing while connected or connecting.
  void Connect();
  // Starts a connect in the background, followed by one worker however
  // often it is asked; false when the proxy cannot start one.
  bool AsyncConnect();
  bool IsConnecting() const { return m_bConnecting; }
  // The worker that follows the background connect ends it.
  void EndConnecting() { m_bConnecting = false; }
  bool HasTriedAutoConnect() const { return m_bAutoConnectTried; }

  bool CreateRepository();
  bool AllowReposCreation();
  void GetCustomActions();
  const VCM::CArray<VRO::TCustomAction>& GetCustomActionList() const { return m_aCustomActions; }
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }
  void EditServerRegistration();
  // The registration goes with its repositories; the node and its factory
  // stay until the main window closes.
  void DeleteServerRegistration();
  // Hands the registration to the proxy.
  void UpdateInfo(const VRM::CServerInfo& info);
  // The root folder node of that workspace among the server's
  // repositories; empty when none shows it.
  CMappingFolderNodePtr FindMapping(unsigned int nWorkspaceID);

protected:
  bool IsProxyConnected() const;

private:
  void Disconnect();
  void LaunchCustomActions();
  void EditGlobalProperties();
  void DeleteRegistrationAsked();
  void OpenCreatedRepository();

  CConnectionNodeFactory* m_pConnectionFactory;
  bool m_bConnecting;
  bool m_bAutoConnectTried;
  bool m_bCustomActionsLoaded;
  VCM::CArray<VRO::TCustomAction> m_aCustomActions;
};

} // namespace VWX
} // namespace KOLVEX
