#include "serving/request_handlers.h"

#include "core/calendar.h"
#include "core/core_terminal.h"
#include "core/event_log.h"
#include "core/member_marks.h"
#include "serving/peer_log.h"
#include "serving/served_changes.h"
#include "serving/serving_side.h"
#include "wire/date_time_message.h"
#include "wire/member_message.h"
#include "wire/served_requests.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

constexpr const char* kAcceptedVersion = "0098";

// Day of the year of a day-first season date; 0 when it is empty or no date.
int16 SeasonDayOfYear(const std::string& dayFirst) {
  const std::string monthFirst = SwapDayMonth(TrimRight(dayFirst));
  return IsRealMonthFirstDate(monthFirst) ? DayOfYear(monthFirst).day : int16{0};
}

bool InUse(const CoreTerminal& t, int16 member) {
  return t.marks.MemberInUse[static_cast<std::size_t>(member)];
}

void ServeMember(ServingSide& s, int c, const std::string& request) {
  CoreTerminal& t = s.terminal();
  if (auto n = RequestedMember(request)) s.Send(c, MemberReplyText(*n, t.Members[*n], InUse(t, *n)));
}

void ServeLock(ServingSide& s, int c, const std::string& request) {
  if (auto n = RequestedMember(request)) {
    const bool claim = request[0] == 'K';
    MarkMemberInUse(s.terminal(), *n, static_cast<int16>(c), claim);
    s.Send(c, LockReplyText(*n, claim));
  }
}

void ServeDay(ServingSide& s, int c, const std::string& request) {
  if (auto date = RequestedDay(request)) {
    s.Watch(c, *date);
    s.SendDayData(c, *date);
  }
}

void ServeDateTime(ServingSide& s, int c, const std::string& request) {
  CoreTerminal& t = s.terminal();
  const DateTimeParts now = t.computerClock().Now();
  if (auto full = DecodeDateTimeRequest(request)) {
    const char version = full->ClientVersion == kAcceptedVersion ? 'v' : 'x';
    s.Send(c, DateTimeReplyText(now, version, SeasonDayOfYear(t.settings.SeasonBeginDate),
                                SeasonDayOfYear(t.settings.SeasonEndDate)));
  } else {
    s.Send(c, ShortDateTimeReplyText(now));
  }
}

// The answer is always the member's record; the changed day reaches its
// watchers through the day-changed notice.
void ServeReservation(ServingSide& s, int c, const std::string& request) {
  auto r = DecodeReservationRequest(request);
  if (!r || !s.changes()) return;
  s.changes()->ServeReservation(*r);
  CoreTerminal& t = s.terminal();
  s.Send(c, MemberReplyText(r->Member, t.Members[r->Member], InUse(t, r->Member)));
}

void ServeStoreMember(ServingSide& s, int c, const std::string& request) {
  auto m = DecodeMemberMessage(request);
  if (!m || m->Letter != 'N' || m->Number > kMaxMember || !s.changes()) return;
  MemberRecord record = s.terminal().Members[m->Number];
  MergeReceivedMember(m->Record, record);
  // No acknowledgement for a record that did not land: the sender's time-out
  // tells its member.
  if (!s.changes()->ServeStoreMember(m->Number, record)) return;
  s.Send(c, StoreMemberAckText());
  s.PushMember(m->Number, c);
}

// A peer's text never makes a line of its own in the log.
void ServeEventReport(ServingSide& s, int c, const std::string& request) {
  if (auto e = DecodeEventReportRequest(request)) {
    WriteLog(s.terminal(), e->Level, e->Number, WithoutControlCharacters(e->Date),
             WithoutControlCharacters(e->Time), WithoutControlCharacters(e->Message),
             WithoutControlCharacters(e->Extra));
    s.Send(c, EventReportAckText());
  }
}

void ServePlayChange(ServingSide& s, int c, const std::string& request) {
  auto p = DecodePlayChangeRequest(request);
  if (!p || !s.changes()) return;
  s.changes()->ServePlayChange(c, *p);
  s.Send(c, PlayChangeAckText());
}

struct Handler {
  char letter;
  // Not answered from a member table that is not the club's (the member file
  // could not be read at start): the client's time-out says so.
  bool needsMembers;
  void (*serve)(ServingSide&, int connection, const std::string& request);
};

constexpr Handler kHandlers[] = {
    {'L', true, ServeMember},      {'K', true, ServeLock},         {'U', false, ServeLock},
    {'D', false, ServeDay},        {'T', false, ServeDateTime},    {'R', true, ServeReservation},
    {'N', true, ServeStoreMember}, {'I', false, ServeEventReport}, {'P', true, ServePlayChange},
};

}  // namespace

void ServeOneRequest(ServingSide& serving, int connection, const std::string& request) {
  if (request.empty()) return;
  for (const Handler& h : kHandlers) {
    if (h.letter != request[0]) continue;
    if (h.needsMembers && !serving.terminal().MemberFileProblem.empty()) return;
    h.serve(serving, connection, request);
    return;
  }
}

}  // namespace quorim
