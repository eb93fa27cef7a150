/*
 * Stands in for a socket set until one is needed. Settings made early are kept in members; Load,
 * Connect and Listen go through Real, which makes the set once and replays them into it. From then
 * on calls are forwarded and real_ answers the questions. If making it fails, real_ stays null for
 * good: Load gives 0, and Connect or Listen on element 0 goes to FailWithoutNetwork, which puts
 * that element in the error state until Close.
 */
#include "platform/deferred_socket_control.h"

#include <QMetaObject>
#include <iostream>

#include "platform/module_entries.h"
#include "platform/program_module.h"

namespace quorim {

std::unique_ptr<SocketControl> DeferredSocketControl::FromModule() {
  std::string error;
  auto make =
      reinterpret_cast<MakeSocketControl>(ProgramModuleEntry(kSocketModule, kSocketModuleEntry, error));
  if (!make) {
    std::cerr << "quorim: geen netwerk: " << error << '\n';
    return nullptr;
  }
  return std::unique_ptr<SocketControl>(make());
}

DeferredSocketControl::DeferredSocketControl(Maker make) : make_(std::move(make)) {}

DeferredSocketControl::~DeferredSocketControl() = default;

SocketControl* DeferredSocketControl::Real() {
  if (!made_) {
    // Set before the attempt, so a failed load is not tried again at the next Connect.
    made_ = true;
    if (make_) real_ = make_();
    if (real_) {
      // Replays what was set before the set existed, so the handler, key, filter and addresses are
      // in place before a caller can use it.
      real_->SetEvents(events_);
      real_->SetLinkKey(linkKey_);
      real_->SetPeerFilter(filter_);
      real_->SetRemoteHost(0, remoteHost_);
      real_->SetRemotePort(0, remotePort_);
      real_->SetLocalPort(0, localPort_);
    }
  }
  return real_.get();
}

// Only a closed element can start an attempt: a second Connect before Close finds the error state
// and returns false. The true returned otherwise means the attempt began, not that it worked; the
// failure follows through State and OnError.
bool DeferredSocketControl::FailWithoutNetwork() {
  if (State(0) != kSocketClosed) return false;
  failed_ = true;
  // Queued, so OnError comes after Connect or Listen has returned. With context_ as receiver, the
  // call is dropped when this object is destroyed first.
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        // Close clears failed_, which silences an error still waiting in the queue.
        if (failed_ && events_) events_->OnError(0);
      },
      Qt::QueuedConnection);
  return true;
}

void DeferredSocketControl::SetLinkKey(const std::string& key) {
  linkKey_ = key;
  if (real_) real_->SetLinkKey(key);
}

void DeferredSocketControl::SetPeerFilter(PeerFilter filter) {
  filter_ = filter;
  if (real_) real_->SetPeerFilter(std::move(filter));
}

void DeferredSocketControl::SetEvents(SocketEvents* events) {
  events_ = events;
  if (real_) real_->SetEvents(events);
}

int DeferredSocketControl::Load() {
  SocketControl* real = Real();
  return real ? real->Load() : 0;
}

void DeferredSocketControl::Unload(int index) {
  if (real_) real_->Unload(index);
}

bool DeferredSocketControl::Exists(int index) const { return real_ ? real_->Exists(index) : index == 0; }

void DeferredSocketControl::SetRemoteHost(int index, const std::string& host) {
  if (real_) {
    real_->SetRemoteHost(index, host);
  } else if (index == 0) {
    // Kept only until Real hands it over; after that real_ holds the host and this copy is no
    // longer read.
    remoteHost_ = host;
  }
}

std::string DeferredSocketControl::RemoteHost(int index) const {
  if (real_) return real_->RemoteHost(index);
  return index == 0 ? remoteHost_ : std::string();
}

void DeferredSocketControl::SetRemotePort(int index, int32 port) {
  if (real_) {
    real_->SetRemotePort(index, port);
  } else if (index == 0) {
    remotePort_ = port;
  }
}

int32 DeferredSocketControl::RemotePort(int index) const {
  if (real_) return real_->RemotePort(index);
  return index == 0 ? remotePort_ : 0;
}

void DeferredSocketControl::SetLocalPort(int index, int32 port) {
  if (real_) {
    real_->SetLocalPort(index, port);
  } else if (index == 0) {
    localPort_ = port;
  }
}

int32 DeferredSocketControl::LocalPort(int index) const {
  if (real_) return real_->LocalPort(index);
  return index == 0 ? localPort_ : 0;
}

int16 DeferredSocketControl::State(int index) const {
  if (real_) return real_->State(index);
  return index == 0 && failed_ ? kSocketError : kSocketClosed;
}

bool DeferredSocketControl::Connect(int index) {
  if (SocketControl* real = Real()) return real->Connect(index);
  return index == 0 && FailWithoutNetwork();
}

bool DeferredSocketControl::Listen(int index) {
  if (SocketControl* real = Real()) return real->Listen(index);
  return index == 0 && FailWithoutNetwork();
}

bool DeferredSocketControl::Accept(int index, int32 requestId) {
  return real_ && real_->Accept(index, requestId);
}

std::string DeferredSocketControl::PendingPeer(int32 requestId) const {
  return real_ ? real_->PendingPeer(requestId) : std::string();
}

void DeferredSocketControl::Refuse(int32 requestId) {
  if (real_) real_->Refuse(requestId);
}

bool DeferredSocketControl::SendData(int index, const std::string& bytes) {
  return real_ && real_->SendData(index, bytes);
}

std::string DeferredSocketControl::GetData(int index) {
  return real_ ? real_->GetData(index) : std::string();
}

void DeferredSocketControl::Close(int index) {
  if (real_) {
    real_->Close(index);
  } else if (index == 0) {
    failed_ = false;
  }
}

}  // namespace quorim
