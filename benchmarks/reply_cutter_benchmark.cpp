// Receiving one day pushed by the server: cutting the 1925-character "e"
// message out of the receive buffer and merging it into the day board, beside
// a plain copy of the same bytes as the floor.
#include <benchmark/benchmark.h>

#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
#include "wire/day_message.h"
#include "wire/expected_reply.h"
#include "wire/reply_cutter.h"

namespace {

using namespace quorim;

std::string BusyDayPush() {
  DayBoard day;
  int member = 1;
  for (int s = 0; s < 48; ++s) {
    for (int c = 0; c < 4; ++c) {
      day[s].Status[c] = static_cast<int16>(1 + (s + c) % 7 + ((s % 2) ? kConfirmedFlag : 0));
      for (int p = 0; p < 4; ++p) {
        day[s].Players[c * 4 + p] = static_cast<int16>(member);
        member = member % kMaxMember + 1;
      }
    }
  }
  return EncodeDayMessage('e', day);
}

void BM_CutAndMergeDayPush(benchmark::State& state) {
  const std::string push = BusyDayPush();
  std::string buffer;
  DayBoard day;
  for (auto _ : state) {
    CutReplyResult cut = CutReplies(buffer, push, kDayReply);
    for (const std::string& message : cut.Pushes) MergeDayMessage(message, day);
    benchmark::DoNotOptimize(day[47].Status[3]);
  }
  if (buffer.size() != 0 || day[0].Players[0] != 1) state.SkipWithError("push not merged");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(push.size()));
}
BENCHMARK(BM_CutAndMergeDayPush);

void BM_CopyDayPushBytes(benchmark::State& state) {
  const std::string push = BusyDayPush();
  std::string buffer;
  for (auto _ : state) {
    buffer.assign(push);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(push.size()));
}
BENCHMARK(BM_CopyDayPushBytes);

}  // namespace

BENCHMARK_MAIN();
