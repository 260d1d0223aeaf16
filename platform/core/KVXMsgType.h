#pragma once
// Kinds of message handed to a message callback.

namespace KOLVEX {

enum TMsgType
{
  MSGTYPE_INFORMATION = 0,
  MSGTYPE_WARNING = 1,
  MSGTYPE_ERROR = 2
};

} // namespace KOLVEX
