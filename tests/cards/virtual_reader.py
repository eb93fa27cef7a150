#!/usr/bin/python3
"""A PC/SC reader and card of the tests' own, with no hardware.

Runs inside a private mount and network namespace (unshare --mount --net):
our own pcscd with Debian's virtual reader driver (vpcd), and a card on the
vsmartcard emulator that answers Get Data (FF CA 00 00 00) with its UID. The
namespace's /run is the work folder, so pcscd's socket is
<work>/pcscd/pcscd.comm for the test outside and the machine's own pcscd,
if any, is never touched; vpcd listens on the namespace's loopback only.

Commands, one per line on standard input, each answered with one line
("ok" or "fail <why>"):
  pcscd start | pcscd stop | card <uid in hex> | remove | quit
"""
import ctypes
import hashlib
import os
import signal
import socket
import subprocess
import sys
import threading
import time
import types

VPCD = '/usr/lib/pcsc/drivers/serial/libifdvpcd.so'
PORT = 35963  # the namespace has its own ports: no other test can hold it

# The emulator's crypto helpers import the long gone "sha" module when
# PyCrypto is missing; our card needs no crypto.
sha = types.ModuleType('sha')
sha.new = hashlib.sha1
sys.modules.setdefault('sha', sha)
sys.path.insert(0, '/usr/lib/python3/site-packages/virtualsmartcard')
from virtualsmartcard.VirtualSmartcard import SmartcardOS, VirtualICC  # noqa: E402


class UidCard(SmartcardOS):
    """A contactless card as a PC/SC reader presents it: its UID, nothing else."""

    ATR = bytes.fromhex('3B8F8001804F0CA000000306030001000000006A')

    def __init__(self, uid):
        self.uid = uid

    def getATR(self):
        return self.ATR

    def execute(self, msg):
        if msg[:4] == b'\xff\xca\x00\x00':
            return self.uid + b'\x90\x00'
        return b'\x6d\x00'  # instruction not supported


class CardOnReader(VirtualICC):
    """The emulator's loop, connected to vpcd, with our card in it."""

    def __init__(self, uid):
        self.os = UidCard(uid)
        self.host = '127.0.0.1'
        self.port = PORT
        self.server_sock = None
        deadline = time.monotonic() + 5
        while True:
            try:
                self.sock = self.connectToPort(self.host, self.port)
                return
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)


def end_with_parent():
    """pcscd goes when this harness goes, however it goes."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Harness:
    def __init__(self, work):
        self.work = work
        self.conf = os.path.join(work, 'reader.conf.d')
        self.pcscd = None
        self.card = None
        self.card_thread = None

    def setup(self):
        subprocess.run(['ip', 'link', 'set', 'lo', 'up'], check=True)
        os.makedirs(self.conf, exist_ok=True)
        with open(os.path.join(self.conf, 'vpcd'), 'w') as f:
            f.write('FRIENDLYNAME "Virtual PCD"\n')
            f.write('DEVICENAME   /dev/null:%d\n' % PORT)
            f.write('LIBPATH      %s\n' % VPCD)
            f.write('CHANNELID    %d\n' % PORT)
        subprocess.run(['mount', '--bind', self.work, '/run'], check=True)

    def socket_path(self):
        return os.path.join(self.work, 'pcscd', 'pcscd.comm')

    def start_pcscd(self):
        if self.pcscd:
            return 'ok'
        log = open(os.path.join(self.work, 'pcscd.log'), 'a')
        self.pcscd = subprocess.Popen(['pcscd', '--foreground', '--config', self.conf],
                                      stdout=log, stderr=subprocess.STDOUT, preexec_fn=end_with_parent)
        deadline = time.monotonic() + 5
        while not os.path.exists(self.socket_path()):
            if self.pcscd.poll() is not None or time.monotonic() > deadline:
                return 'fail pcscd did not start'
            time.sleep(0.02)
        return 'ok'

    def stop_pcscd(self):
        self.remove()
        if self.pcscd:
            self.pcscd.send_signal(signal.SIGTERM)
            try:
                self.pcscd.wait(5)
            except subprocess.TimeoutExpired:
                self.pcscd.kill()
                self.pcscd.wait()
            self.pcscd = None
        return 'ok'

    def insert(self, uid_hex):
        self.remove()
        try:
            self.card = CardOnReader(bytes.fromhex(uid_hex))
        except OSError as e:
            return 'fail ' + str(e)
        self.card_thread = threading.Thread(target=self.run_card, daemon=True)
        self.card_thread.start()
        return 'ok'

    def run_card(self):
        try:
            self.card.run()
        except (OSError, SystemExit):
            pass  # taken away, or vpcd went

    def remove(self):
        if self.card:
            try:
                self.card.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.card_thread.join(5)
            self.card.sock.close()
            self.card = None
        return 'ok'

    def serve(self):
        print('ready', flush=True)
        for line in sys.stdin:
            words = line.split()
            if not words:
                continue
            if words == ['pcscd', 'start']:
                answer = self.start_pcscd()
            elif words == ['pcscd', 'stop']:
                answer = self.stop_pcscd()
            elif words[0] == 'card' and len(words) == 2:
                answer = self.insert(words[1])
            elif words == ['remove']:
                answer = self.remove()
            elif words == ['quit']:
                break
            else:
                answer = 'fail unknown command'
            print(answer, flush=True)
        self.stop_pcscd()
        print('ok', flush=True)


def main():
    harness = Harness(sys.argv[1])
    try:
        harness.setup()
    except (OSError, subprocess.CalledProcessError) as e:
        print('fail ' + str(e), flush=True)
        return 1
    try:
        harness.serve()
    finally:
        harness.stop_pcscd()
    return 0


if __name__ == '__main__':
    sys.exit(main())
