#pragma once
// The in-use mark of a member worked on at this board: in client mode the
// server holds the marks, so it is asked to lock or unlock the member; in
// local mode the board marks it as its own.
namespace quorim {

struct LinkTerminal;

// Claims (hold) or releases this board's mark of member.
void HoldMember(LinkTerminal& t, int member, bool hold);

}  // namespace quorim
