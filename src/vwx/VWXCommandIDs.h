#pragma once
// Command identifiers of the range the main frame routes (20000 to 20393)
// that nodes answer by default. The others follow as their commands are
// built.

namespace KOLVEX {
namespace VWX {

enum TCommandIDs : int
{
  CMD_CONNECT_DISCONNECT = 20114,
  CMD_SAVE_LIST_AS = 20144,
  CMD_DELETE = 20166,
  CMD_COPY = 20171,
  CMD_PSP_WORKSPACES = 20287,
  CMD_PSP_MY_WORK = 20288,
  CMD_PSP_STREAMS = 20289,
  CMD_PSP_PROJECTS = 20290,
  CMD_PSP_MERGE = 20291,
  CMD_PSP_ISSUES = 20292,
  CMD_PSP_REPORTS = 20293,
  CMD_PSP_ADMIN = 20294,
  CMD_BACK = 20295,
  CMD_FORWARD = 20296,
  CMD_UP = 20297,
  CMD_PASTE = 20300,
  CMD_CUT = 20301
};

} // namespace VWX
} // namespace KOLVEX
