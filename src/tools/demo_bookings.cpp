/*
 * Makes a small set of bookings around a given moment and writes them into member records and week
 * files held in memory. DemoBookings only picks days, slots, courts and players; ApplyDemoBookings
 * then enters each one in both places, so that a booked court and its holder's record agree. Dates
 * travel month first and are swapped to day first when stored in a member.
 */
#include "tools/demo_bookings.h"

#include <cstdio>

#include "core/calendar.h"

namespace quorim {
namespace {

// Booking kinds (the low bits of a court's status).
constexpr int kOrdinary = 4, kTurnCard = 2, kFixedHour = 5, kLesson = 6, kEventBooking = 7;
constexpr int kRecordsPerWeek = 7 * 48;

std::string MonthFirst(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

void RecordPlay(MemberRecord& m, const DemoBooking& b) {
  SetField(m.PlayDate, SwapDayMonth(b.monthFirst));
  m.PlaySlot = static_cast<int16>(b.slot);
  m.PlayState = 2;
}

}  // namespace

std::vector<DemoBooking> DemoBookings(const DateTimeParts& now) {
  const std::string today = MonthFirst(now.year, now.month, now.day);
  // At 23 the hour moves back to 22, so that nextHour is at most slot 46 and stays within the
  // day's 0 to 47.
  const int hour = now.hour < 22 ? now.hour : 22;
  const int thisHour = 2 * hour, nextHour = thisHour + 2;
  std::vector<DemoBooking> bookings = {
      {today, thisHour, 0, 9, kOrdinary + kConfirmedFlag, 1},
      {today, thisHour, 1, 3, kLesson},
      {today, nextHour, 2, 4, kOrdinary},
      {today, nextHour, 3, 6, kEventBooking},
      {today, nextHour, 0, 8, kFixedHour},
  };
  // Counts from the real hour, not the capped one: at 20 it gives slot 46 today, at 21 it gives 48
  // and the booking moves to tomorrow.
  const int later = 2 * now.hour + 6;
  if (later <= 47) {
    bookings.push_back({today, later, 1, 7, kTurnCard});
  } else {
    bookings.push_back({DayAfter(today, 1), thisHour, 1, 7, kTurnCard});
  }
  return bookings;
}

void ApplyDemoBookings(const std::vector<DemoBooking>& bookings, MemberTable& members,
                       std::map<std::string, std::string>& weekFiles) {
  std::string freeRecord(kWeekSlotRecordSize, '\0');
  PackWeekSlotRecord(WeekSlotRecord::Free(), reinterpret_cast<unsigned char*>(freeRecord.data()));
  for (const DemoBooking& b : bookings) {
    std::string& file = weekFiles[WeekFileBaseName(b.monthFirst)];
    // A name seen for the first time has an empty string, filled here with a whole week of free
    // records; later bookings of that week find it filled and add to it.
    if (file.empty()) {
      for (int r = 0; r < kRecordsPerWeek; ++r) file += freeRecord;
    }
    // FirstRecordOfDay counts from 1, hence the minus 1 before the slot is added.
    auto* at = reinterpret_cast<unsigned char*>(file.data()) +
               static_cast<std::size_t>(FirstRecordOfDay(b.monthFirst) - 1 + b.slot) * kWeekSlotRecordSize;
    WeekSlotRecord record = UnpackWeekSlotRecord(at);
    record.Status[b.court] = static_cast<int16>(b.status);
    record.Players[b.court * 4] = static_cast<int16>(b.holder);
    if (b.fellow) record.Players[b.court * 4 + 1] = static_cast<int16>(b.fellow);
    PackWeekSlotRecord(record, at);

    MemberRecord& holder = members[b.holder];
    const int kind = BookingKind(static_cast<int16>(b.status));
    // The holder's own reservation fields are set for these two kinds only; lessons and events
    // appear just on the board.
    if (kind == kOrdinary || kind == kTurnCard) {
      holder.HasReservation = 1;
      SetField(holder.ReservationDate, SwapDayMonth(b.monthFirst));
      holder.ReservationSlot = static_cast<int16>(b.slot);
      holder.ReservationCourt = static_cast<int16>(b.court + 1);
    }
    if (kind == kFixedHour) {
      holder.FixedDay = static_cast<int16>(WeekdayOfMonthFirst(b.monthFirst));
      holder.FixedSlot = static_cast<int16>(b.slot);
    }
    if (IsConfirmed(static_cast<int16>(b.status))) {
      RecordPlay(holder, b);
      if (b.fellow) RecordPlay(members[b.fellow], b);
    }
  }
}

}  // namespace quorim
