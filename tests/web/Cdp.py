"""A small client of Chromium's DevTools protocol over the websocket it offers, from the standard
library alone: start a headless chromium, open its page, send commands and wait for events."""
import base64
import json
import os
import re
import select
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class WebSocket:
    """A websocket client, text frames only, enough for DevTools."""

    def __init__(self, url):
        m = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        host, port, path = m.group(1), int(m.group(2)), m.group(3)
        self.sock = socket.create_connection((host, port), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the websocket during its handshake")
            reply += chunk
        head, self.buffer = reply.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("no websocket: " + head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(bytes(header) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("the browser closed the websocket")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self, timeout):
        """The next text message, or None when none came within `timeout` seconds."""
        if not self.buffer and not select.select([self.sock], [], [], timeout)[0]:
            return None
        message = b""
        while True:
            b0, b1 = self._read(2)
            length = b1 & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise ConnectionError("the browser closed the websocket")
            if opcode in (0, 1, 2):
                message += payload
                if b0 & 0x80:
                    return message.decode()


class Chromium:
    """Debian's chromium, headless, with a new empty profile and no network of its own."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="convoy-chromium-")
        # A container's /dev/shm is often too small for chromium's shared memory: it uses /tmp then.
        args = [shutil.which("chromium") or "chromium", "--headless", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-dev-shm-usage", "--user-data-dir=" + self.profile,
                "--remote-debugging-port=0", f"--window-size={width},{height}", "--hide-scrollbars",
                "--mute-audio", "about:blank"]
        # Chromium refuses to start as root with its sandbox, and a container without user
        # namespaces gives it none: then it starts without.
        sandboxed = os.geteuid() != 0
        port, seen = self._start(args, sandboxed)
        if port is None and sandboxed and any("sandbox" in line.lower() for line in seen):
            self.process.wait(10)
            port, seen = self._start(args, False)
        if port is None:
            self.close()
            raise RuntimeError("chromium did not offer DevTools:\n" + "".join(seen[-20:]))
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.events = []

    def _start(self, args, sandboxed):
        """Starts chromium; its DevTools port (None when it offered none) and what it said."""
        if not sandboxed:
            args = args[:1] + ["--no-sandbox"] + args[1:]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline, seen = time.time() + 30, []
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            seen.append(line)
            m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if m:
                # What it says later is read on and dropped: a full pipe would stop the browser.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return int(m.group(1)), seen
        return None, seen

    def call(self, method, timeout=30, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.time() + timeout
        while time.time() < deadline:
            text = self.ws.receive(max(0.0, deadline - time.time()))
            if text is None:
                break
            message = json.loads(text)
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)
        raise TimeoutError(f"{method}: no answer in {timeout} s")

    def wait_for(self, predicate, timeout):
        """The first event (kept or coming) for which predicate holds, or None after `timeout` s."""
        deadline = time.time() + timeout
        while True:
            for i, event in enumerate(self.events):
                if predicate(event):
                    return self.events.pop(i)
            left = deadline - time.time()
            if left <= 0:
                return None
            text = self.ws.receive(min(left, 1.0))
            if text is not None:
                message = json.loads(text)
                if "method" in message:
                    self.events.append(message)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
