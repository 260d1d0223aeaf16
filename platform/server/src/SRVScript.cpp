/*
 * Turns script text into a list of steps for the player. The text is cut into lines and each line
 * into words; the first word picks the kind of step, and a send line goes on to build its message
 * value by value. Numbers and argument counts pass through two shared checks. Errors from below
 * are caught in one place per line, which adds the line number, and the first one ends parsing
 * without a list.
 */
#include "SRVScript.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "SRVHex.h"
#include "SRVScriptTokens.h"
#include "SRVStartupError.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

namespace {

// The size check keeps the copy inside the 20-byte result: 38 digits make 19 bytes and are
// refused.
WIRE::TRaw20 Raw20(const std::string& hex) {
  const std::vector<std::uint8_t> b = CHex::Parse(hex);
  if (b.size() != 20) {
    throw EStartupError("'" + hex + "' is not 20 bytes as 40 hex digits");
  }
  WIRE::TRaw20 out{};
  std::copy(b.begin(), b.end(), out.begin());
  return out;
}

}  // namespace

std::vector<TScriptStep> CScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    throw EStartupError("cannot read script " + path);
  }
  std::ostringstream text;
  // An empty file sets the fail bit of text here, but str() still returns "", so it loads as a
  // script without steps.
  text << in.rdbuf();
  return Parse(text.str());
}

std::vector<TScriptStep> CScript::Parse(const std::string& text) {
  std::vector<TScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  // The loop header does the counting, so blank and comment lines skipped by continue still move
  // the number on and it stays that of the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    try {
      const std::vector<std::string> words = CScriptTokens::Split(line);
      if (words.empty()) {
        continue;
      }
      steps.push_back(ParseStep(words));
      // ParseStep does not know the number; the player needs it for its notes and failures.
      steps.back().line = number;
    } catch (const std::exception& e) {
      throw EStartupError("script line " + std::to_string(number) + ": " + e.what());
    }
  }
  return steps;
}

// Needs at least one word, since words[0] is read unchecked; Parse skips empty lines before it
// calls.
TScriptStep CScript::ParseStep(const std::vector<std::string>& words) {
  TScriptStep step;
  const std::string& verb = words[0];
  if (verb == "send") {
    ParseSend(words, step);
  } else if (verb == "send-hex") {
    // The bounds count the verb too, so 2 means at least one argument.
    Arity(words, 2, SIZE_MAX);
    step.kind = TScriptStep::EKind::SendHex;
    // The words are joined into one buffer, so spacing is free: "send-hex 00 0a1b" sends the three
    // bytes 00 0a 1b.
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::vector<std::uint8_t> b = CHex::Parse(words[i]);
      step.bytes.insert(step.bytes.end(), b.begin(), b.end());
    }
  } else if (verb == "send-details") {
    Arity(words, 1, 1);
    step.kind = TScriptStep::EKind::SendDetails;
  } else if (verb == "wait-for") {
    Arity(words, 2, 3);
    step.kind = TScriptStep::EKind::WaitFor;
    // Number refuses anything above the limit given, so the cast cannot cut off bits; the other
    // casts here rely on the same.
    step.code = static_cast<std::uint16_t>(Number(words[1], 0xFFFF));
    // A time-out may be at most 3600000 ms, one hour.
    step.milliseconds = words.size() > 2 ? Number(words[2], 3600000) : kDefaultTimeoutMs;
  } else if (verb == "sleep") {
    Arity(words, 2, 2);
    step.kind = TScriptStep::EKind::Sleep;
    step.milliseconds = Number(words[1], 3600000);
  } else if (verb == "close") {
    Arity(words, 1, 1);
    step.kind = TScriptStep::EKind::Close;
  } else if (verb == "expect-eof") {
    Arity(words, 1, 2);
    step.kind = TScriptStep::EKind::ExpectEof;
    step.milliseconds = words.size() > 1 ? Number(words[1], 3600000) : kDefaultTimeoutMs;
  } else {
    throw EStartupError("unknown step '" + verb + "'");
  }
  return step;
}

void CScript::ParseSend(const std::vector<std::string>& words, TScriptStep& step) {
  Arity(words, 3, SIZE_MAX);
  step.kind = TScriptStep::EKind::Send;
  step.message.SetHandle(static_cast<std::uint16_t>(Number(words[1], 0xFFFF)));
  step.message.SetCode(static_cast<std::uint16_t>(Number(words[2], 0xFFFF)));
  std::size_t i = 3;
  // The caller is recognised only right after the code. Further on, "caller=7" is taken as a value
  // and refused for want of a colon.
  if (i < words.size() && words[i].rfind("caller=", 0) == 0) {
    step.message.SetCallerId(static_cast<std::uint32_t>(Number(words[i].substr(7), 0xFFFFFFFFul)));
    ++i;
  }
  WIRE::CWriter writer = step.message.Writer();
  for (; i < words.size(); ++i) {
    PutValue(writer, words[i]);
  }
  // Checked once, after the last value, because only then is the full size known.
  if (step.message.Size() > WIRE::CFrame::kMaxLengthField) {
    throw EStartupError("the frame exceeds 65537 bytes");
  }
}

void CScript::PutValue(WIRE::CWriter& writer, const std::string& word) {
  // Only the first colon splits, so "str:a:b" writes the text "a:b". An empty text is allowed,
  // while "u8:" fails in Number.
  const std::size_t colon = word.find(':');
  if (colon == std::string::npos) {
    throw EStartupError("value '" + word + "' has no type (u8:, u16:, u32:, bool:, str:, id:, sha1:, bin:, raw:)");
  }
  const std::string type = word.substr(0, colon);
  const std::string value = word.substr(colon + 1);
  if (type == "u8") {
    writer.PutU8(static_cast<std::uint8_t>(Number(value, 0xFF)));
  } else if (type == "u16") {
    writer.PutU16(static_cast<std::uint16_t>(Number(value, 0xFFFF)));
  } else if (type == "u32") {
    writer.PutU32(static_cast<std::uint32_t>(Number(value, 0xFFFFFFFFul)));
  } else if (type == "bool") {
    if (value != "true" && value != "false" && value != "1" && value != "0") {
      throw EStartupError("bool value '" + value + "' is not true, false, 1 or 0");
    }
    writer.PutBool(value == "true" || value == "1");
  } else if (type == "str") {
    writer.PutString(value);
  } else if (type == "id") {
    writer.PutIdentity(Raw20(value));
  } else if (type == "sha1") {
    writer.PutSHA1(Raw20(value));
  } else if (type == "bin") {
    const std::vector<std::uint8_t> b = CHex::Parse(value);
    writer.PutBinary(b.data(), b.size());
  } else if (type == "raw") {
    const std::vector<std::uint8_t> b = CHex::Parse(value);
    writer.PutRaw(b.data(), b.size());
  } else {
    throw EStartupError("unknown value type '" + type + "'");
  }
}

unsigned long CScript::Number(const std::string& text, unsigned long max) {
  // The digit test comes first because stoul would accept a sign or leading blanks. Ten digits are
  // enough for 4294967295, the largest limit used.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    throw EStartupError("'" + text + "' is not a number");
  }
  const unsigned long value = std::stoul(text);
  if (value > max) {
    throw EStartupError(text + " is larger than " + std::to_string(max));
  }
  return value;
}

void CScript::Arity(const std::vector<std::string>& words, std::size_t least, std::size_t most) {
  if (words.size() < least || words.size() > most) {
    // The verb is taken off again for the message: bounds 2 and 3 read "1 to 2 arguments", and 3
    // with SIZE_MAX reads "2 or more".
    const std::string count = least == most      ? std::to_string(least - 1)
                              : most == SIZE_MAX ? std::to_string(least - 1) + " or more"
                                                 : std::to_string(least - 1) + " to " + std::to_string(most - 1);
    throw EStartupError("'" + words[0] + "' takes " + count + " arguments");
  }
}

}  // namespace KOLVEX::SRV
