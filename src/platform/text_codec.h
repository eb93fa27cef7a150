#pragma once
// Texts are Windows-1252 bytes everywhere but on the screen.
#include <QString>
#include <string>

namespace quorim {

QString ToQString(const std::string& cp1252);
// Characters outside Windows-1252 become "?".
std::string FromQString(const QString& text);

}  // namespace quorim
