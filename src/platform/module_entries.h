#pragma once
// The entry points of the program's modules (program_module.h): each makes
// one object that the caller owns and deletes.
namespace quorim {

class CardEvents;
class CardReader;
struct CardReaderChoice;
class SocketControl;
class SoundPlayer;

inline constexpr const char* kSoundModule = "quorim_sound";
inline constexpr const char* kSoundModuleEntry = "quorim_make_sound_player";
inline constexpr const char* kSocketModule = "quorim_sockets";
inline constexpr const char* kSocketModuleEntry = "quorim_make_socket_control";
inline constexpr const char* kCardModule = "quorim_cards";
inline constexpr const char* kCardModuleEntry = "quorim_open_card_reader";

using MakeSoundPlayer = SoundPlayer* (*)();
using MakeSocketControl = SocketControl* (*)();
using OpenCardReaderEntry = CardReader* (*)(const CardReaderChoice*, CardEvents*);

}  // namespace quorim
