/*
 * Reduces a day's 48 slots of four courts to those in use. ViewOfDay asks Booked twice, first to
 * skip empty slots and then to leave free courts at their default view; ViewOfCourt fills in the
 * others.
 */
#include "web/day_view.h"

#include "core/cp1252.h"
#include "reservation/board_render.h"

namespace quorim {
namespace {

constexpr int kLessonKind = 6;

bool Booked(const WeekSlotRecord& record, int court) {
  if (BookingKind(record.Status[court]) != 0) return true;
  // Players lie flat, four places per court, so court 2 holds places 8 to 11; 0 marks an empty
  // place.
  for (int pos = 0; pos < 4; ++pos)
    if (record.Players[court * 4 + pos] != 0) return true;
  return false;
}

CourtView ViewOfCourt(const WeekSlotRecord& record, int court, const DisplayName& name, bool showNames) {
  CourtView view;
  const int16 status = record.Status[court];
  view.kind = BookingKind(status);
  view.confirmed = IsConfirmed(status);
  if (!showNames) return view;
  for (int pos = 0; pos < 4; ++pos) {
    const int member = record.Players[court * 4 + pos];
    if (member == 0) continue;
    // A lesson shows place 0 alone; when that is empty, no name appears.
    if (view.kind == kLessonKind && pos > 0) break;
    std::string text = name(member);
    // Capitals are made while the text is still Windows-1252, before the change to UTF-8.
    if (pos == 0 && view.confirmed && view.kind != kLessonKind) UpperCaseCp1252InPlace(text);
    view.players.push_back(Cp1252ToUtf8(text));
  }
  return view;
}

}  // namespace

std::vector<SlotView> ViewOfDay(const DayBoard& day, const DisplayName& name, bool showNames) {
  std::vector<SlotView> slots;
  for (int s = 0; s < 48; ++s) {
    const WeekSlotRecord& record = day[s];
    bool any = false;
    for (int c = 0; c < 4 && !any; ++c) any = Booked(record, c);
    if (!any) continue;
    SlotView view;
    view.slot = s;
    for (int c = 0; c < 4; ++c)
      if (Booked(record, c))
        view.courts[static_cast<std::size_t>(c)] = ViewOfCourt(record, c, name, showNames);
    slots.push_back(std::move(view));
  }
  return slots;
}

}  // namespace quorim
