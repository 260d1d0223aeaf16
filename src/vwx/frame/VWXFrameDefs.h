#pragma once
// What the main frame's source files share: its title and the command
// identifiers of its menus, among them the range the frame routes. Only the
// frame's own files include it.

namespace KOLVEX {
namespace VWX {
namespace FrameDefs {

inline constexpr wchar_t FRAME_TITLE[] = L"Kolvex";

// Command identifiers of the frame's menus.
enum : int
{
  ID_CONNECT = 20112,
  ID_DISCONNECT = 20113,
  ID_REGISTER_SERVER = 20117,
  ID_SELECT_REPOSITORY = 20122,
  ID_OPTIONS = 20160,
  ID_ADVANCED = 20210,
  ID_TOOLBAR_MENU = 20261,
  ID_TB_SMALL = 20262,
  ID_TB_BIG = 20263,
  ID_SHOW_LOG = 20264,
  ID_REFRESH = 20265,
  ID_PSP_MENU_FIRST = 20272,
  ID_PSP_MENU_LAST = 20278,
  ID_USER_GUIDE = 20279,
  ID_ADMIN_GUIDE = 20280,
  ID_KNOWLEDGE_BASE = 20281,
  ID_GS_WS = 20282,
  ID_GS_MERGING = 20283,
  ID_GS_STREAM = 20284,
  ID_GS_PROJECTS = 20285,
  ID_PSP_WORKSPACES = 20287,
  ID_PSP_MY_WORK = 20288,
  ID_PSP_STREAMS = 20289,
  ID_PSP_PROJECTS = 20290,
  ID_PSP_MERGE = 20291,
  ID_PSP_ISSUES = 20292,
  ID_PSP_REPORTS = 20293,
  ID_PSP_ADMIN = 20294,
  ID_BACK = 20295,
  ID_FORWARD = 20296,
  ID_UP = 20297,
  ID_PREVIOUS_PSP = 20298,
  ID_NEXT_PSP = 20299,
  // The commands the frame routes.
  ID_ROUTED_FIRST = 20000,
  ID_ROUTED_LAST = 20393
};

} // namespace FrameDefs
} // namespace VWX
} // namespace KOLVEX
