#pragma once
// The court lights of the program that owns the data: started after the
// configuration is read, ticked with the board, stopped with the terminal.
namespace quorim {

struct Terminal;

// Local mode with LIGHTS_MQTT set: makes the lights from the terminal's
// maker. Client mode, a wrong setting or no maker: no lights, said on
// standard error and in the log, never on the board.
void StartCourtLights(Terminal& t);

}  // namespace quorim
