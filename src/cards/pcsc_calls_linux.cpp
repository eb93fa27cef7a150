/*
 * Carries out the watch's calls on pcsc-lite and folds the return codes into PcscStatus. Establish
 * has to succeed before readers are listed, waited for or read, and Release ends that context.
 * Stop may come from another thread: it sets a flag that the calls other than Release check on
 * entry, and cancels a wait under way. The mutex is not held during that wait, or Stop could not
 * get through to cancel it.
 */
#include "cards/pcsc_calls_linux.h"

namespace quorim {

PcscStatus PcscLiteCalls::Result(LONG code) {
  // Success leaves last_ alone, so LastCode still gives the last code that was not a success.
  if (code != SCARD_S_SUCCESS) last_ = code;
  switch (code) {
    case SCARD_S_SUCCESS:
      return PcscStatus::Ok;
    case SCARD_E_TIMEOUT:
      return PcscStatus::Timeout;
    case SCARD_E_CANCELLED:
      // A cancel that Stop did not ask for counts as a timeout, so the watch waits again instead
      // of ending.
      return stop_ ? PcscStatus::Cancelled : PcscStatus::Timeout;
    case SCARD_E_NO_SERVICE:
    case SCARD_E_SERVICE_STOPPED:
    case SCARD_F_COMM_ERROR:
    // A handle that is no longer valid is treated as lost service, because the watch answers that
    // with a new context.
    case SCARD_E_INVALID_HANDLE:
      return PcscStatus::NoService;
    case SCARD_E_NO_READERS_AVAILABLE:
      return PcscStatus::NoReaders;
    case SCARD_E_UNKNOWN_READER:
    case SCARD_E_READER_UNAVAILABLE:
      return PcscStatus::ReaderGone;
    case SCARD_W_REMOVED_CARD:
      return PcscStatus::CardRemoved;
    case SCARD_E_NO_SMARTCARD:
      return PcscStatus::NoCard;
    default:
      return PcscStatus::Failed;
  }
}

PcscStatus PcscLiteCalls::Establish() {
  if (stop_) return PcscStatus::Cancelled;
  SCARDCONTEXT context = 0;
  const LONG code = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context);
  if (code != SCARD_S_SUCCESS) return Result(code);
  // A Stop that came during the call above found valid_ false and cancelled nothing; the next call
  // then sees stop_.
  std::lock_guard<std::mutex> lock(mutex_);
  context_ = context;
  valid_ = true;
  return PcscStatus::Ok;
}

void PcscLiteCalls::Release() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (valid_) SCardReleaseContext(context_);
  valid_ = false;
}

void PcscLiteCalls::Stop() {
  // Set before the cancel: the wait it ends must find stop_ true in Result, or it would be
  // reported as a timeout.
  stop_ = true;
  std::lock_guard<std::mutex> lock(mutex_);
  if (valid_) SCardCancel(context_);
}

PcscStatus PcscLiteCalls::ListReaders(std::vector<std::string>& readers) {
  if (stop_) return PcscStatus::Cancelled;
  readers.clear();
  DWORD size = 0;
  // Asks only for the length; the second call fills the buffer.
  LONG code = SCardListReaders(context_, nullptr, nullptr, &size);
  if (code != SCARD_S_SUCCESS) return Result(code);
  std::string names(size, '\0');
  code = SCardListReaders(context_, nullptr, names.data(), &size);
  if (code != SCARD_S_SUCCESS) return Result(code);
  names.resize(size);
  // Names end in NUL; the list ends in one more.
  for (std::size_t at = 0; at < names.size() && names[at] != '\0';) {
    // For "A\0B\0\0" the first pass takes "A" and moves to 2, the second takes "B" and moves to 4,
    // where the empty name ends the loop.
    const std::size_t end = names.find('\0', at);
    readers.push_back(names.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return readers.empty() ? PcscStatus::NoReaders : PcscStatus::Ok;
}

PcscStatus PcscLiteCalls::WaitForChange(std::vector<PcscReaderState>& states) {
  if (stop_) return PcscStatus::Cancelled;
  std::vector<SCARD_READERSTATE> raw(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    raw[i] = SCARD_READERSTATE{};
    // Points into the strings of states, which must stay unchanged until the wait returns.
    raw[i].szReader = states[i].reader.c_str();
    raw[i].dwCurrentState = states[i].current;
  }
  const LONG code = SCardGetStatusChange(context_, INFINITE, raw.data(), static_cast<DWORD>(raw.size()));
  for (std::size_t i = 0; i < states.size(); ++i)
    states[i].event = static_cast<unsigned>(raw[i].dwEventState);
  return Result(code);
}

PcscStatus PcscLiteCalls::GetData(const std::string& reader, std::string& response) {
  if (stop_) return PcscStatus::Cancelled;
  response.clear();
  SCARDHANDLE card = 0;
  DWORD protocol = 0;
  LONG code = SCardConnect(context_, reader.c_str(), SCARD_SHARE_SHARED,
                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol);
  if (code != SCARD_S_SUCCESS) return Result(code);
  const BYTE getData[] = {0xFF, 0xCA, 0x00, 0x00, 0x00};
  BYTE answer[MAX_BUFFER_SIZE];
  DWORD length = sizeof answer;
  // The header has to match the protocol that SCardConnect settled on.
  const SCARD_IO_REQUEST* pci = protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
  code = SCardTransmit(card, pci, getData, sizeof getData, nullptr, answer, &length);
  // Before code is looked at, so that a failed transmit leaves no connection open.
  SCardDisconnect(card, SCARD_LEAVE_CARD);
  if (code != SCARD_S_SUCCESS) return Result(code);
  response.assign(reinterpret_cast<const char*>(answer), length);
  return PcscStatus::Ok;
}

}  // namespace quorim
