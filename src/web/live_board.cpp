/*
 * Turns the settings into page options and joins the site that answers, the server that carries it
 * and the notice of changed days. Start makes site and server in that order and drops both when a
 * step fails. It listens for changes only once the server is up; from then on a changed day goes
 * through site_ to Broadcast.
 */
#include "web/live_board.h"

#include "core/configuration.h"

namespace quorim {

bool PageOptionsOf(const Settings& settings, PageOptions& options, std::string& error) {
  error.clear();
  if (settings.HttpPort.empty()) return false;
  options.port = PortNumber(settings.HttpPort);
  if (options.port == 0) {
    error = "HTTP_PORT \"" + settings.HttpPort + "\" is geen poort";
    return false;
  }
  options.names = settings.HttpNames;
  options.allow = settings.HttpAllow;
  return true;
}

LiveBoard::LiveBoard(PageSources sources, DayChanges& changes)
    : sources_(std::move(sources)), changes_(changes) {}

LiveBoard::~LiveBoard() {
  // The listener goes first, because its callback uses both server_ and site_.
  if (listener_) changes_.Stop(listener_);
  server_.reset();
}

bool LiveBoard::Start(const PageOptions& options, const Maker& make, std::string& error,
                      std::string& warning) {
  std::vector<AddressRange> allowed;
  std::string bad;
  const std::string allow = options.allow.empty() ? kPrivateRanges : options.allow;
  if (!ParseAllowList(allow, allowed, bad)) {
    // A list that does not read lets nobody from outside in.
    warning = "HTTP_ALLOW bevat \"" + bad + "\", geen adres: alleen deze computer mag de webpagina openen";
    allowed = LoopbackOnly();
  }
  // The site must exist before the server, whose maker takes a reference to it.
  site_ = std::make_unique<BoardSite>(sources_, options.names, std::move(allowed));
  server_ = make ? make(*site_) : nullptr;
  if (!server_) {
    error = "geen webserver";
    site_.reset();
    return false;
  }
  if (!server_->Listen(options.address, options.port, error)) {
    server_.reset();
    site_.reset();
    return false;
  }
  listener_ = changes_.Listen([this](const std::string& monthFirst) {
    const std::string event = site_->DayChangedEvent(monthFirst);
    // An empty event means the page cannot show that day, so the streams hear nothing.
    if (!event.empty()) server_->Broadcast(event);
  });
  return true;
}

int LiveBoard::Port() const { return server_ ? server_->Port() : 0; }

}  // namespace quorim
