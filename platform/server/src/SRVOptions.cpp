#include "SRVOptions.h"

#include <algorithm>

#include "SRVHex.h"
#include "SRVRights.h"
#include "SRVStartupError.h"
#include "SRVVersionProfile.h"

namespace KOLVEX::SRV {

namespace {

TLoginOptions::EPoint Point(const std::string& name, const std::string& value, const char* first) {
  if (value == first) {
    return TLoginOptions::EPoint::Hello;
  }
  if (value == "request") {
    return TLoginOptions::EPoint::Request;
  }
  throw EStartupError(name + " needs " + first + " or request, not '" + value + "'");
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

const std::vector<std::string>& COptions::UserFlagNames() {
  static const std::vector<std::string> names = {"locked", "expired", "no-password-login", "certificate",
                                                 "no-unix-login"};
  return names;
}

std::string COptions::Usage() {
  return "usage: kolvex-local-server --data DIR [--port N] [--log FILE] [--keepalive MS]\n"
         "         [--keepalive-start N] [--script FILE] [--profile NAME]\n"
         "         [--platform N] [--detail-text TEXT] [--detail-number1 N] [--detail-number2 N]\n"
         "         [--capabilities N] [--identity HEX40] [--build N]\n"
         "         [--with-identity|--without-identity] [--with-build|--without-build]\n"
         "         [--cut-details N] [--seed-demo] [--repository NAME:FLAGS]... [--import STREAM:DIR]...\n"
         "         [--seed-changesets STREAM:N:ITEMS]... [--load-history STREAM:PATH:LIST]...\n"
         "         [--stream REPOSITORY:stream|folder:NAME[:FOLDER[:FROM[@CHANGESET]]]]...\n"
         "         [--seed-streams REPOSITORY:STREAMS:FOLDERS]...\n"
         "         [--add-user NAME [--user-flags LIST]]...\n"
         "         [--project-item REPOSITORY:KIND:NAME[:DESCRIPTION] [--item-owner NAME]\n"
         "          [--item-state N] [--item-priority N] [--item-stream-parent STREAM]\n"
         "          [--item-stream STREAM]]...\n"
         "         [--seed-issues REPOSITORY:N[:USER]]... [--seed-review USER]\n"
         "         [--seed-issue-type REPOSITORY:NAME:FIELDS[:USER]]...\n"
         "         [--seed-linked-issues STREAM:N]...\n"
         "         [--seed-merge-issues]\n"
         "         [--fixed-challenge] [--refuse TEXT] [--refuse-at hello|request]\n"
         "         [--refer HOST:PORT] [--refer-at details|request] [--compression]\n"
         "         [--echo N] [--echo-handle H] [--user-rights LIST] [--post-login before|after]\n"
         "         [--connection-access N] [--fail-fetch TYPE:TEXT]... [--history-message TEXT]\n"
         "         [--custom-action-delay MS]\n"
         "         [--login-delay MS] [--force-answer TYPE:METHOD:ANSWER[@N]]... [--close-after TYPE:METHOD[@N]]...\n"
         "         [--delay-answer TYPE:METHOD:MS[@N]]...\n"
         "         [--max-sessions N] [--hello-timeout S] [--idle-timeout S] [--max-output BYTES]\n"
         "         [--max-greeting N] [--max-logging-in N] [--max-output-before-login BYTES]\n"
         "         [--max-total-output BYTES] [--paused-timeout S]\n"
         "         [--kill-after-statement METHOD:N] [--placeholder-changes]\n"
         "         [--stream-lock STREAM:USER]...\n"
         "         [--looped-stream-folder NAME]\n";
}

COptions COptions::Parse(const std::vector<std::string>& args) {
  COptions o;
  // The profile decides the defaults the other detail options override, so
  // it is applied first wherever it stands.
  const auto profile = std::find(args.begin(), args.end(), "--profile");
  o.m_profile = CVersionProfile::kDefault;
  if (profile != args.end() && profile + 1 != args.end()) {
    o.m_profile = *(profile + 1);
  }
  o.details = CVersionProfile::Details(o.m_profile);
  for (std::size_t i = 0; i < args.size(); ++i) {
    o.Apply(args[i], args, i);
    if (o.helpRequested) {
      return o;
    }
  }
  if (o.dataDir.empty()) {
    throw EStartupError("--data DIR is required");
  }
  return o;
}

void COptions::Apply(const std::string& name, const std::vector<std::string>& args, std::size_t& i) {
  if (name == "--help" || name == "-h") {
    helpRequested = true;
    return;
  }
  if (ApplySwitch(name)) {
    return;
  }
  if (name.rfind("--", 0) != 0) {
    throw EStartupError("unexpected argument '" + name + "'");
  }
  if (i + 1 >= args.size()) {
    throw EStartupError(name + " needs a value");
  }
  const std::string& value = args[++i];
  if (name == "--data") {
    dataDir = value;
  } else if (name == "--port") {
    port = static_cast<std::uint16_t>(Number(name, value, 65535));
  } else if (name == "--log") {
    logFile = value;
  } else if (name == "--script") {
    scriptFile = value;
  } else if (name == "--keepalive") {
    keepAliveMs = static_cast<unsigned>(Number(name, value, 86400000));
  } else if (name == "--keepalive-start") {
    keepAliveStart = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--repository") {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) {
      throw EStartupError("--repository needs NAME:FLAGS");
    }
    repositories.emplace_back(value.substr(0, colon),
                              static_cast<std::uint32_t>(Number(name, value.substr(colon + 1), 0xFFFFFFFFu)));
  } else if (name == "--import") {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
      throw EStartupError("--import needs STREAM:DIR");
    }
    imports.emplace_back(static_cast<std::uint32_t>(Number(name, value.substr(0, colon), 0xFFFFFFFFu)),
                         value.substr(colon + 1));
  } else if (name == "--stream-lock") {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
      throw EStartupError("--stream-lock needs STREAM:USER");
    }
    streamLocks.emplace_back(static_cast<std::uint32_t>(Number(name, value.substr(0, colon), 0xFFFFFFFFu)),
                             static_cast<std::uint32_t>(Number(name, value.substr(colon + 1), 0xFFFFFFFFu)));
  } else if (name == "--profile") {
    // Applied before the loop.
  } else if (!ApplyDetail(name, value) && !ApplyLogin(name, value) && !ApplyLimit(name, value) &&
             !ApplyContent(name, value) && !ApplyStreams(name, value)) {
    throw EStartupError("unknown option " + name);
  }
}

// The store's content the tests set up besides the demo.
bool COptions::ApplyContent(const std::string& name, const std::string& value) {
  if (name == "--project-item") {
    const std::size_t first = value.find(':');
    const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    if (first == std::string::npos || first == 0 || second == std::string::npos || second + 1 >= value.size()) {
      throw EStartupError("--project-item needs REPOSITORY:KIND:NAME[:DESCRIPTION], not '" + value + "'");
    }
    TProjectItem item;
    item.repository = value.substr(0, first);
    item.kind = static_cast<std::uint32_t>(Number(name, value.substr(first + 1, second - first - 1), 5));
    const std::size_t third = value.find(':', second + 1);
    item.name = value.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    if (third != std::string::npos) {
      item.description = value.substr(third + 1);
    }
    if (item.name.size() > kMaxItemName || item.repository.size() > kMaxItemName) {
      throw EStartupError("--project-item: a name of more than 255 characters");
    }
    projectItems.push_back(item);
  } else if (name == "--item-owner" || name == "--item-state" || name == "--item-priority" ||
             name == "--item-stream-parent" || name == "--item-stream") {
    ApplyItemValue(name, value);
  } else if (name == "--seed-changesets") {
    const std::size_t first = value.find(':');
    const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      throw EStartupError("--seed-changesets needs STREAM:N:ITEMS, not '" + value + "'");
    }
    TBulkSeed seed;
    seed.streamId = static_cast<std::uint32_t>(Number(name, value.substr(0, first), 0xFFFFFFFFu));
    seed.count = static_cast<std::uint32_t>(Number(name, value.substr(first + 1, second - first - 1), 10000000));
    seed.items = static_cast<std::uint32_t>(Number(name, value.substr(second + 1), 1000));
    bulkSeeds.push_back(seed);
  } else if (name == "--seed-linked-issues") {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
      throw EStartupError("--seed-linked-issues needs STREAM:N, not '" + value + "'");
    }
    linkedIssueSeeds.emplace_back(static_cast<std::uint32_t>(Number(name, value.substr(0, colon), 0xFFFFFFFFu)),
                                  static_cast<std::uint32_t>(Number(name, value.substr(colon + 1), 1000000)));
  } else if (name == "--load-history") {
    // The path may hold colons; the stream is before the first, the list
    // after the last.
    const std::size_t first = value.find(':');
    const std::size_t last = value.rfind(':');
    if (first == std::string::npos || first == 0 || last == first || last + 1 == value.size()) {
      throw EStartupError("--load-history needs STREAM:PATH:LIST, not '" + value + "'");
    }
    THistoryLoad load;
    load.streamId = static_cast<std::uint32_t>(Number(name, value.substr(0, first), 0xFFFFFFFFu));
    load.path = value.substr(first + 1, last - first - 1);
    load.list = value.substr(last + 1);
    historyLoads.push_back(load);
  } else if (name == "--seed-issues") {
    const std::size_t first = value.find(':');
    const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    if (first == std::string::npos || first == 0 || first + 1 >= value.size() || second + 1 == value.size()) {
      throw EStartupError("--seed-issues needs REPOSITORY:N[:USER], not '" + value + "'");
    }
    TIssueSeed seed;
    seed.repository = value.substr(0, first);
    const std::string count = value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    seed.count = static_cast<std::uint32_t>(Number(name, count, 1000000));
    if (second != std::string::npos) {
      seed.user = value.substr(second + 1);
    }
    issueSeeds.push_back(seed);
  } else if (name == "--seed-issue-type") {
    fieldsTypeSeeds.push_back(FieldsTypeSeed(name, value));
  } else if (name == "--seed-review") {
    if (value.empty()) {
      throw EStartupError("--seed-review needs a user name");
    }
    reviewSeedUser = value;
  } else {
    return false;
  }
  return true;
}

// The streams and stream folders the tests and benchmarks add.
bool COptions::ApplyStreams(const std::string& name, const std::string& value) {
  if (name == "--stream") {
    const std::vector<std::string> parts = Split(value, ':');
    if (parts.size() < 3 || parts.size() > 5 || parts[0].empty() || (parts[1] != "stream" && parts[1] != "folder") ||
        parts[2].empty()) {
      throw EStartupError("--stream needs REPOSITORY:stream|folder:NAME[:FOLDER[:FROM]], not '" + value + "'");
    }
    TStream stream;
    stream.repository = parts[0];
    stream.folder = parts[1] == "folder";
    stream.name = parts[2];
    stream.holder = parts.size() > 3 ? parts[3] : std::string();
    stream.from = parts.size() > 4 ? parts[4] : std::string();
    // A stream's name may hold '@'; only digits after the last one name a
    // changeset.
    const std::size_t at = stream.from.rfind('@');
    if (at != std::string::npos && at > 0 && at + 1 < stream.from.size() &&
        stream.from.find_first_not_of("0123456789", at + 1) == std::string::npos) {
      stream.fromChangeset = static_cast<std::uint32_t>(Number(name, stream.from.substr(at + 1), 0xFFFFFFFFu));
      stream.from.resize(at);
    }
    if (stream.name.size() > kMaxItemName || stream.holder.size() > kMaxItemName || stream.from.size() > kMaxItemName) {
      throw EStartupError("--stream: a name of more than 255 characters");
    }
    streams.push_back(stream);
  } else if (name == "--seed-streams") {
    const std::vector<std::string> parts = Split(value, ':');
    if (parts.size() != 3 || parts[0].empty()) {
      throw EStartupError("--seed-streams needs REPOSITORY:STREAMS:FOLDERS, not '" + value + "'");
    }
    TStreamSeed seed;
    seed.repository = parts[0];
    seed.streams = static_cast<std::uint32_t>(Number(name, parts[1], 1000000));
    seed.folders = static_cast<std::uint32_t>(Number(name, parts[2], 100000));
    streamSeeds.push_back(seed);
  } else {
    return false;
  }
  return true;
}

// A value of the project item just added, as --user-flags is of the user.
void COptions::ApplyItemValue(const std::string& name, const std::string& value) {
  if (projectItems.empty()) {
    throw EStartupError(name + " must follow a --project-item");
  }
  TProjectItem& item = projectItems.back();
  if (name == "--item-state") {
    item.state = static_cast<std::uint32_t>(Number(name, value, 3));
  } else if (name == "--item-priority") {
    item.priority = static_cast<std::uint32_t>(Positive(name, value, 5));
  } else if (value.empty() || value.size() > kMaxItemName) {
    throw EStartupError(name + " needs a name of 1 to 255 characters");
  } else if (name == "--item-owner") {
    item.owner = value;
  } else if (name == "--item-stream") {
    item.linkedStream = value;
  } else {
    item.streamParent = value;
  }
}

bool COptions::ApplySwitch(const std::string& name) {
  if (name == "--seed-merge-issues") {
    seedMergeIssues = true;
    return true;
  }
  if (name == "--seed-demo") {
    seedDemo = true;
  } else if (name == "--fixed-challenge") {
    login.fixedChallenge = true;
  } else if (name == "--compression") {
    login.compression = true;
  } else if (name == "--placeholder-changes") {
    login.placeholderChanges = true;
  } else if (name == "--with-identity" || name == "--without-identity") {
    details.withIdentity = name == "--with-identity";
  } else if (name == "--with-build" || name == "--without-build") {
    details.withBuild = name == "--with-build";
  } else {
    return false;
  }
  return true;
}

bool COptions::ApplyDetail(const std::string& name, const std::string& value) {
  if (name == "--platform") {
    details.platform = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--detail-text") {
    details.text = value;
  } else if (name == "--detail-number1") {
    details.number1 = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--detail-number2") {
    details.number2 = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--capabilities") {
    details.capabilities = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--build") {
    details.build = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--cut-details") {
    details.cutBytes = static_cast<std::size_t>(Number(name, value, 0xFFFF));
  } else if (name == "--identity") {
    const std::vector<std::uint8_t> id = CHex::Parse(value);
    if (id.size() != details.identity.size()) {
      throw EStartupError("--identity needs 20 bytes as 40 hex digits");
    }
    std::copy(id.begin(), id.end(), details.identity.begin());
  } else {
    return false;
  }
  return true;
}

bool COptions::ApplyLogin(const std::string& name, const std::string& value) {
  if (name == "--add-user") {
    if (value.empty()) {
      throw EStartupError("--add-user needs a user name");
    }
    usersToAdd.push_back({value, {}});
  } else if (name == "--user-flags") {
    ApplyUserFlags(value);
  } else if (name == "--refuse") {
    login.refuseReason = value;
    if (login.refuseAt == TLoginOptions::EPoint::None) {
      login.refuseAt = TLoginOptions::EPoint::Request;
    }
  } else if (name == "--refuse-at") {
    login.refuseAt = Point(name, value, "hello");
  } else if (name == "--refer") {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) {
      throw EStartupError("--refer needs HOST:PORT, not '" + value + "'");
    }
    login.referHost = value.substr(0, colon);
    login.referPort = static_cast<std::uint16_t>(Number(name, value.substr(colon + 1), 65535));
    if (login.referAt == TLoginOptions::EPoint::None) {
      login.referAt = TLoginOptions::EPoint::Hello;
    }
  } else if (name == "--refer-at") {
    login.referAt = Point(name, value, "details");
  } else if (name == "--echo") {
    login.echoCount = static_cast<unsigned>(Number(name, value, 1000000));
  } else if (name == "--user-rights") {
    if (usersToAdd.empty()) {
      throw EStartupError("--user-rights must follow an --add-user");
    }
    usersToAdd.back().rights = CRights::Parse(value);
  } else if (name == "--post-login") {
    if (value != "before" && value != "after") {
      throw EStartupError("--post-login needs before or after, not '" + value + "'");
    }
    login.welcomeBeforeAuthenticated = value == "before";
  } else if (name == "--connection-access") {
    login.connectionAccess = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--fail-fetch") {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0) {
      throw EStartupError("--fail-fetch needs TYPE:TEXT, not '" + value + "'");
    }
    login.failFetch[static_cast<std::uint8_t>(Number(name, value.substr(0, colon), 255))] = value.substr(colon + 1);
  } else if (name == "--history-message") {
    login.historyMessage = value;
  } else if (name == "--force-answer") {
    login.forcedAnswers.push_back(TForcedAnswer::Parse(value));
  } else if (name == "--close-after") {
    login.forcedAnswers.push_back(TForcedAnswer::ParseCloseAfter(value));
  } else if (name == "--delay-answer") {
    login.delayedAnswers.push_back(TForcedAnswer::ParseDelay(value));
  } else if (name == "--custom-action-delay") {
    login.customActionDelayMs = static_cast<unsigned>(Number(name, value, 3600000));
  } else if (name == "--login-delay") {
    login.loginDelayMs = static_cast<unsigned>(Number(name, value, 3600000));
  } else if (name == "--looped-stream-folder") {
    login.loopedStreamFolder = value;
  } else if (name == "--echo-handle") {
    login.echoHandle = static_cast<std::uint16_t>(Number(name, value, 65535));
  } else {
    return false;
  }
  return true;
}

bool COptions::ApplyLimit(const std::string& name, const std::string& value) {
  constexpr std::uint64_t kDay = 86400;
  if (name == "--max-sessions") {
    limits.maxSessions = static_cast<std::size_t>(Positive(name, value, 1000000));
  } else if (name == "--hello-timeout") {
    limits.helloTimeout = std::chrono::seconds(Positive(name, value, kDay));
  } else if (name == "--idle-timeout") {
    limits.idleTimeout = std::chrono::seconds(Positive(name, value, 30 * kDay));
  } else if (name == "--max-output") {
    limits.outputMax = static_cast<std::size_t>(Positive(name, value, std::uint64_t{1} << 40));
  } else if (name == "--max-greeting") {
    limits.maxGreeting = static_cast<std::size_t>(Positive(name, value, 1000000));
  } else if (name == "--max-logging-in") {
    limits.maxLoggingIn = static_cast<std::size_t>(Positive(name, value, 1000000));
  } else if (name == "--max-output-before-login") {
    limits.outputMaxBeforeLogin = static_cast<std::size_t>(Positive(name, value, std::uint64_t{1} << 40));
  } else if (name == "--max-total-output") {
    limits.totalOutputMax = static_cast<std::size_t>(Positive(name, value, std::uint64_t{1} << 40));
  } else if (name == "--paused-timeout") {
    limits.pausedTimeout = std::chrono::seconds(Positive(name, value, kDay));
  } else if (name == "--kill-after-statement") {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0) {
      throw EStartupError("--kill-after-statement needs METHOD:N, not '" + value + "'");
    }
    killAfterStatement = std::make_pair(static_cast<std::uint16_t>(Number(name, value.substr(0, colon), 65535)),
                                        static_cast<unsigned>(Positive(name, value.substr(colon + 1), 1000000)));
  } else {
    return false;
  }
  return true;
}

std::uint64_t COptions::Positive(const std::string& name, const std::string& text, std::uint64_t max) {
  const std::uint64_t value = Number(name, text, max);
  if (value == 0) {
    throw EStartupError(name + " must be at least 1");
  }
  return value;
}

void COptions::ApplyUserFlags(const std::string& value) {
  if (usersToAdd.empty()) {
    throw EStartupError("--user-flags must follow an --add-user");
  }
  for (const std::string& flag : Split(value, ',')) {
    const std::vector<std::string>& known = UserFlagNames();
    if (std::find(known.begin(), known.end(), flag) == known.end()) {
      throw EStartupError("--user-flags: unknown flag '" + flag + "'");
    }
    usersToAdd.back().flags.push_back(flag);
  }
}

// Decimal, or hex with 0x; nothing else, and nothing above max.
std::uint64_t COptions::Number(const std::string& name, const std::string& text, std::uint64_t max) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  const std::string allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.size() > 16 || digits.find_first_not_of(allowed) != std::string::npos) {
    throw EStartupError(name + " needs a number, not '" + text + "'");
  }
  const std::uint64_t value = std::stoull(digits, nullptr, hex ? 16 : 10);
  if (value > max) {
    throw EStartupError(name + " must be at most " + std::to_string(max));
  }
  return value;
}

// REPOSITORY:NAME:FIELDS[:USER]; the name holds no colon.
COptions::TFieldsTypeSeed COptions::FieldsTypeSeed(const std::string& name, const std::string& value) {
  const std::vector<std::string> parts = Split(value, ':');
  if (parts.size() < 3 || parts.size() > 4 || parts[0].empty() || parts[1].empty() || parts[1].size() > 255 ||
      (parts.size() == 4 && parts[3].empty())) {
    throw EStartupError(name + " needs REPOSITORY:NAME:FIELDS[:USER], not '" + value + "'");
  }
  COptions::TFieldsTypeSeed seed;
  seed.repository = parts[0];
  seed.name = parts[1];
  seed.fields = static_cast<std::uint32_t>(Positive(name, parts[2], 1000));
  if (parts.size() == 4) {
    seed.user = parts[3];
  }
  return seed;
}

}  // namespace KOLVEX::SRV
