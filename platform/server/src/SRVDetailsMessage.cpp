/*
 * Writes the server's details as one message, field by field in wire order, and can shorten the
 * result from its end.
 */
#include "SRVDetailsMessage.h"

#include <string>

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

WIRE::CMessage CDetailsMessage::Build(const TServerDetails& d) {
  WIRE::CMessage msg;
  msg.SetCode(kCode);
  WIRE::CWriter w = msg.Writer();
  w.PutU32(d.platform);
  w.PutU16(d.year);
  w.PutU8(d.revision);
  w.PutU8(d.patch);
  w.PutString(d.text);
  w.PutU32(d.number1);
  w.PutU32(d.number2);
  w.PutU32(d.capabilities);
  // Identity and build are independent: without an identity, the build follows the capabilities
  // directly.
  if (d.withIdentity) {
    w.PutIdentity(d.identity);
  }
  if (d.withBuild) {
    w.PutU32(d.build);
  }
  const std::size_t values = msg.Size() - WIRE::CMessage::kHeaderSize;
  // Checked before the subtraction below, which would otherwise wrap. With 30 bytes of values, a
  // cut of 30 leaves the bare header and 31 throws.
  if (d.cutBytes > values) {
    throw EStartupError("cannot cut " + std::to_string(d.cutBytes) + " bytes from details of " +
                        std::to_string(values) + " bytes");
  }
  if (d.cutBytes != 0) {
    WIRE::CMessage cut;
    cut.Assign(msg.Data(), msg.Size() - d.cutBytes);
    return cut;
  }
  return msg;
}

}  // namespace KOLVEX::SRV
