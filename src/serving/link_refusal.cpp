/*
 * Maps each reason for refusing a peer to a fixed English text for the log.
 */
#include "serving/link_refusal.h"

namespace quorim {

const char* LinkRefusalText(LinkRefusal why) {
  switch (why) {
    case LinkRefusal::WrongKey:
      return "wrong club key";
    case LinkRefusal::NotSecured:
      return "no TLS: plain link or no LINK_KEY";
    case LinkRefusal::NoHandshake:
      return "TLS handshake not completed";
    case LinkRefusal::Failed:
      return "TLS handshake failed";
    case LinkRefusal::Unavailable:
      return "TLS not available on this computer";
    case LinkRefusal::NotAllowed:
      return "not in ALLOW";
  }
  // Reached only by a value outside the cases above, which reads as a failed handshake.
  return "TLS handshake failed";
}

}  // namespace quorim
