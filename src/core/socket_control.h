#pragma once
// An indexed set of TCP sockets. Element 0 always exists: the client socket of
// client mode or the listening socket of local mode; accepted connections go
// into elements loaded at run time. Every operation takes the element index;
// an index that does not exist is ignored (reads give 0 or an empty text).
//
// Problems of the network (refused, host unknown, bad port, reset, port in
// use) arrive as the error event; operations that do not fit the element's
// state are ignored and return false (true: done, or started and its outcome
// follows as an event). Events are delivered on the user-interface thread from
// the event loop, never from inside one of the operations below.
#include <functional>
#include <string>

#include "core/types.h"

namespace quorim {

// Values of State(). Only 0 and 7 have a meaning the callers rely on.
inline constexpr int16 kSocketClosed = 0;
inline constexpr int16 kSocketListening = 2;
inline constexpr int16 kSocketResolvingHost = 4;
inline constexpr int16 kSocketConnecting = 6;
inline constexpr int16 kSocketConnected = 7;
inline constexpr int16 kSocketPeerClosed = 8;  // the peer closed; Close releases it
inline constexpr int16 kSocketError = 9;       // the attempt or connection failed; Close releases it

// Why a link with a peer could not be set up: its secured link (see
// SetLinkKey) or its address (see SetPeerFilter).
enum class LinkRefusal {
  WrongKey,     // the peer holds another club key
  NotSecured,   // the peer spoke no TLS: the plain link, or none at all
  NoHandshake,  // the handshake did not finish in time, or the peer left during it
  Failed,       // any other failed handshake
  Unavailable,  // TLS cannot be had on this computer
  NotAllowed,   // the peer's address may not connect
};

// Whether a peer at this address (as RemoteHost gives it) may connect.
using PeerFilter = std::function<bool(const std::string& address)>;
// Told of a peer that a listening socket did not let in, with its address and why.
using PeerRefused = std::function<void(const std::string& peer, LinkRefusal why)>;

class SocketEvents {
 public:
  virtual ~SocketEvents() = default;
  // The connection attempt succeeded; State is 7.
  virtual void OnConnect(int /*index*/) {}
  // Bytes are waiting; bytesTotal is all that GetData would now return.
  virtual void OnDataArrival(int /*index*/, int32 /*bytesTotal*/) {}
  // The peer closed the connection (not sent for our own Close).
  virtual void OnClose(int /*index*/) {}
  virtual void OnError(int /*index*/) {}
  // A peer asks the listening socket for a connection; it waits under
  // requestId until Accept on some element takes it.
  virtual void OnConnectionRequest(int /*index*/, int32 /*requestId*/) {}
  // The link with peer (its address, or host:port of a connection attempt)
  // could not be set up, and no byte of ours but the refusal reached it. On a
  // connecting element the error event follows; on the listening socket the
  // peer is dropped and never becomes a connection request.
  virtual void OnLinkRefused(int /*index*/, const std::string& /*peer*/, LinkRefusal /*why*/) {}
};

class SocketControl {
 public:
  virtual ~SocketControl() = default;

  // The club key of the link. Empty: plain TCP. Otherwise every connection
  // made or listened for from now on is TLS authenticated by this key on
  // both ends; a peer without it gets no byte through, and nothing ever
  // falls back to plain.
  virtual void SetLinkKey(const std::string& key) = 0;

  // Listening sockets turn away every peer for which the filter is false, as
  // it arrives and before any handshake: it gets the refusal (a TLS alert
  // "access denied", also on the plain link) and is closed, and the listener
  // hears OnLinkRefused with NotAllowed. An empty filter lets every peer in.
  virtual void SetPeerFilter(PeerFilter filter) = 0;

  // Where events go; nullptr drops them. The listener must outlive the control
  // or be reset first.
  virtual void SetEvents(SocketEvents* events) = 0;

  // A new closed element with the lowest free index above 0.
  virtual int Load() = 0;
  // Releases and removes an element; element 0 stays.
  virtual void Unload(int index) = 0;
  virtual bool Exists(int index) const = 0;

  virtual void SetRemoteHost(int index, const std::string& host) = 0;
  virtual std::string RemoteHost(int index) const = 0;
  virtual void SetRemotePort(int index, int32 port) = 0;
  virtual int32 RemotePort(int index) const = 0;
  // Written: the port to listen on (0 = any free port). Read while listening
  // or connected: the port actually bound.
  virtual void SetLocalPort(int index, int32 port) = 0;
  virtual int32 LocalPort(int index) const = 0;
  virtual int16 State(int index) const = 0;

  // Starts a connection attempt to RemoteHost:RemotePort and returns at once;
  // the connect or error event follows. Only from State 0.
  virtual bool Connect(int index) = 0;
  // Listens on LocalPort on every interface. Only from State 0; a port that
  // cannot be bound gives State 9 and the error event.
  virtual bool Listen(int index) = 0;
  // Takes the pending connection requestId into this (closed) element.
  virtual bool Accept(int index, int32 requestId) = 0;
  // Turns the pending connection requestId away at once.
  virtual void Refuse(int32 /*requestId*/) {}
  // The address of the peer waiting under requestId; empty when none waits.
  virtual std::string PendingPeer(int32 /*requestId*/) const { return {}; }
  // The bytes as they are, in order, nothing added. Only when connected.
  virtual bool SendData(int index, const std::string& bytes) = 0;
  // All bytes received so far on the element; they are removed.
  virtual std::string GetData(int index) = 0;
  // Releases the connection or the listening port; State becomes 0. Bytes
  // already sent still go out. Safe in every state.
  virtual void Close(int index) = 0;
};

}  // namespace quorim
