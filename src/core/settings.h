#pragma once
// Settings read from "quorim.ini" and the data directory.
#include <array>
#include <string>
#include <vector>

#include "core/types.h"

namespace quorim {

struct Settings {
  std::string DataDirectory;  // ends in "/"
  int16 KeyboardVariant = 0;  // 1 for "KWIX"
  std::string ServerHost;
  bool ClientMode = false;
  bool ManagementEnabled = false;
  std::string ServerPort;  // as stored; numeric value where a port is needed
  int16 LogLevel = 0;
  bool TouchDisabled = false;
  std::string SeasonBeginDate;
  std::string SeasonEndDate;
  std::string YearEndDate;
  bool InternetEnabled = false;
  // Who may connect when serving ("ALLOW"; empty: this machine only), and
  // whether play changes go to our own server ("PLAY_SYNC").
  std::string AllowList;
  bool PlaySync = false;
  // Folder that stands for the backup diskette (a USB stick's mount point).
  std::string BackupDirectory = "/media/usb/";
  // The club key of the link between our own terminals and server
  // ("LINK_KEY"); empty: the plain link. Held here only as read.
  std::string LinkKey;
  // The court lights over MQTT ("LIGHTS_..."), as read; the lights check
  // them. An empty LightsMqtt means no lights.
  std::string LightsMqtt;
  std::string LightsTopic = "quorim/court/%c/light";
  std::string LightsOn = "ON";
  std::string LightsOff = "OFF";
  std::string LightsLatitude;
  std::string LightsLongitude;
  std::string LightsGrace = "5";
  // The live board page: its port ("HTTP_PORT"; empty: no page), whether it
  // shows names ("HTTP_NAMES") and who may open it ("HTTP_ALLOW"; empty:
  // this machine and the private address ranges).
  std::string HttpPort;
  bool HttpNames = false;
  std::string HttpAllow;
  // The card reader ("CARD_READER": empty, "PCSC" or "EVDEV:<path>"), the
  // PC/SC reader to watch ("CARD_READER_NAME"), the wedge's numbers
  // ("CARD_NUMBER": "HEX" or decimal), and whether a card asks for the
  // secret code ("CARD_WITH_CODE"). Held as read; the cards component reads them.
  std::string CardReader;
  std::string CardReaderName;
  std::string CardNumber;
  bool CardWithCode = false;
  // The screens' size ("SCALE"): "1", a factor or "AUTO" (screen_scale.h).
  std::string Scale = "1";
  std::array<int16, 256> KeyTranslation{};
  // What the reading of quorim.ini found amiss, for standard error at start.
  std::vector<std::string> ConfigurationWarnings;

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace quorim
