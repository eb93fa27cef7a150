/*
 * Packs a member record into a message and unpacks it again. ForEachMemberField walks the record
 * for both directions, calling Text or Number on a writer that appends or a reader that advances
 * through the message, so the field order is the same both ways. The in-use mark travels beside
 * SpareText and is handled inside Text.
 */
#include "wire/member_message.h"

#include "core/member_fields.h"
#include "wire/crc.h"
#include "wire/hex_fields.h"

namespace quorim {
namespace {

constexpr std::size_t kNumberAt = 1;
constexpr std::size_t kFieldsAt = 5;
constexpr std::size_t kSpareCarried = 29;

// SpareText goes after the in-use mark and loses its last character, so that
// the message keeps its 168 characters.
class MessageWriter {
 public:
  MessageWriter(std::string& out, const MemberRecord& record, char mark)
      : out_(out), record_(record), mark_(mark) {}
  void Text(const char*, const std::string& value, std::size_t width) {
    std::string fitted = FitText(value, width);
    // The field is recognised by its address, so the walk must hand over the writer's own record,
    // not a copy.
    if (&value == &record_.SpareText) {
      out_ += mark_;
      fitted.resize(kSpareCarried);
    }
    out_ += fitted;
  }
  void Number(const char*, int16 value) { out_ += HexField16(value, 4); }

 private:
  std::string& out_;
  const MemberRecord& record_;
  char mark_;
};

class MessageReader {
 public:
  MessageReader(const std::string& message, MemberRecord& record) : message_(message), record_(record) {}
  void Text(const char*, std::string& field, std::size_t width) {
    if (&field == &record_.SpareText) {
      // The mark stands before the spare text, so it is taken first; together they use 30
      // characters, and the blank added below restores the field's width.
      mark_ = message_[at_++];
      field = message_.substr(at_, kSpareCarried);
      field.resize(width, ' ');
      at_ += kSpareCarried;
      return;
    }
    field = message_.substr(at_, width);
    at_ += width;
  }
  void Number(const char*, int16& field) {
    field = HexToInt16(std::string_view(message_).substr(at_, 4));
    at_ += 4;
  }
  char Mark() const { return mark_; }

 private:
  const std::string& message_;
  MemberRecord& record_;
  // Letter and number take positions 0..4 and are read by DecodeMemberMessage itself.
  std::size_t at_ = kFieldsAt;
  char mark_ = '\0';
};

}  // namespace

std::string EncodeMemberMessage(char letter, int16 number, const MemberRecord& record, bool inUse) {
  std::string out;
  out.reserve(kMemberMessageLength);
  out += letter;
  out += HexField16(number, 4);
  MessageWriter writer(out, record, inUse ? 'L' : 'U');
  ForEachMemberField(record, writer);
  return WithCrc(std::move(out));
}

std::optional<MemberMessage> DecodeMemberMessage(const std::string& message) {
  if (message.size() != kMemberMessageLength || !CrcIsRight(message)) return std::nullopt;
  MemberMessage m;
  m.Letter = message[0];
  m.Number = HexToInt16(std::string_view(message).substr(kNumberAt, 4));
  // Digits above "7FFF" come back negative and are refused here as well.
  if (m.Number < 1 || m.Number > kSpareMember) return std::nullopt;
  MessageReader reader(message, m.Record);
  ForEachMemberField(m.Record, reader);
  // The mark is known only after the walk has passed SpareText.
  m.InUse = reader.Mark() == 'L';
  return m;
}

void MergeReceivedMember(const MemberRecord& received, MemberRecord& stored) {
  // Saved before the assignment below overwrites it; a stored text shorter than 30 characters
  // gives a blank.
  char ownLast = stored.SpareText.size() >= 30 ? stored.SpareText[29] : ' ';
  stored = received;
  stored.SpareText.resize(30, ' ');
  stored.SpareText[29] = ownLast;
}

}  // namespace quorim
