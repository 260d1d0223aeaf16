#pragma once
// Command identifiers of the range the main frame routes (20000 to 20393)
// that nodes answer by default. The others follow as their commands are
// built.

namespace KOLVEX {
namespace VWX {

enum TCommandIDs : int
{
  CMD_CONNECT = 20112,
  CMD_DISCONNECT = 20113,
  CMD_SET_DEFAULT_SERVER = 20116,
  CMD_REGISTER_SERVER = 20117,
  CMD_CREATE_REPOSITORY = 20122,
  CMD_SAVE_LIST_AS = 20144,
  CMD_CUSTOM_ACTIONS = 20154,
  CMD_EDIT_SERVER = 20164,
  CMD_DELETE = 20166,
  CMD_GLOBAL_PROPERTIES = 20169,
  CMD_COPY = 20171,
  CMD_PASTE = 20300,
  CMD_CUT = 20301
};

} // namespace VWX
} // namespace KOLVEX
