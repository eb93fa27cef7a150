#pragma once
// The fields of a member record in their stored order. The member file and the
// server messages both walk this one list, so they cannot disagree on order.
#include <cstddef>

#include "core/member_record.h"

namespace quorim {

// Calls v.Text(name, field, width) for every text and v.Number(name, field) for
// every 16-bit number, in record order. Record is MemberRecord or const
// MemberRecord, so the same list serves writing and reading.
template <class Record, class Visitor>
void ForEachMemberField(Record& m, Visitor& v) {
  v.Text("Name", m.Name, std::size_t{16});
  v.Text("TouchId", m.TouchId, std::size_t{16});
  v.Number("SpareNumber", m.SpareNumber);
  v.Number("TurnLimit", m.TurnLimit);
  v.Number("TurnsUsed", m.TurnsUsed);
  v.Number("PlayDays", m.PlayDays);
  v.Text("ValidFrom", m.ValidFrom, std::size_t{10});
  v.Text("ValidUntil", m.ValidUntil, std::size_t{10});
  v.Number("Kind", m.Kind);
  v.Number("HasReservation", m.HasReservation);
  v.Text("ReservationDate", m.ReservationDate, std::size_t{10});
  v.Number("ReservationSlot", m.ReservationSlot);
  v.Number("ReservationCourt", m.ReservationCourt);
  v.Text("SecretCode", m.SecretCode, std::size_t{5});
  v.Number("TouchRequired", m.TouchRequired);
  v.Number("FixedDay", m.FixedDay);
  v.Number("FixedSlot", m.FixedSlot);
  v.Text("PlayDate", m.PlayDate, std::size_t{10});
  v.Number("PlaySlot", m.PlaySlot);
  v.Number("PlayState", m.PlayState);
  v.Text("SpareText", m.SpareText, std::size_t{30});
}

}  // namespace quorim
