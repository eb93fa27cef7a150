/*
 * Decides whether a folder can be served: first that it exists, then what its quorim.ini says. The
 * first failure fills error and ends the check; the settings read here are discarded.
 */
#include "app/quorim_server_checks.h"

#include "core/configuration.h"
#include "core/data_files.h"
#include "core/ini_file.h"
#include "core/settings.h"

namespace quorim {

bool CheckServerFolder(const std::string& folder, std::string& error) {
  if (!FolderExists(folder)) {
    error = MissingFolderText(folder);
    return false;
  }
  Settings settings;
  // Set before ReadConfiguration, which gets only the settings and finds the folder there.
  settings.DataDirectory = folder;
  if (!ReadConfiguration(settings)) {
    error = "geen " + std::string(kIniFileName) + " in de datamap " + folder;
    return false;
  }
  if (settings.ClientMode) {
    // The file name is appended as is, so folder must already end in "/".
    error = folder + kIniFileName + " zegt CLIENT=TRUE: een server moet zijn eigen data hebben";
    return false;
  }
  // PORT 0 would listen on a port chosen by chance, where no terminal looks.
  if (PortNumber(settings.ServerPort) == 0) {
    error = "PORT in " + folder + kIniFileName + " is geen poortnummer: \"" + settings.ServerPort + "\"";
    return false;
  }
  if (LinkKeyTooShort(settings)) {
    error = "LINK_KEY in " + folder + kIniFileName + " is te kort: minstens " +
            std::to_string(kMinLinkKeyLength) + " tekens (leeg of weg: de open verbinding)";
    return false;
  }
  return true;
}

}  // namespace quorim
