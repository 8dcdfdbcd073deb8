"""A QEMU process, driven through its machine protocol."""

import ctypes
import json
import signal
import subprocess

PR_SET_PDEATHSIG = 1


class MachineOff(Exception):
    pass


def die_with_parent():
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Monitor:
    def __init__(self, command):
        self.shutdown_reason = None
        self.process = subprocess.Popen([*command, "-qmp", "stdio"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        bufsize=0, preexec_fn=die_with_parent)
        self.execute("qmp_capabilities")

    def execute(self, name, /, **arguments):
        try:
            self.process.stdin.write(json.dumps({"execute": name, "arguments": arguments}).encode() + b"\n")
        except BrokenPipeError:
            pass
        for message in self._messages():
            if "error" in message:
                raise RuntimeError(f"{name}: {message['error']['desc']}")
            if "return" in message:
                return message["return"]
        self.process.wait()
        raise MachineOff(f"the machine is off ({self.shutdown_reason or 'QEMU failed'})")

    def running(self):
        if self.process.poll() is None:
            return True
        for _ in self._messages():
            pass
        return False

    def kill(self):
        self.process.kill()
        self.process.wait()

    def _messages(self):
        for line in self.process.stdout:
            message = json.loads(line) if line.endswith(b"\n") else {}
            if message.get("event") == "SHUTDOWN":
                self.shutdown_reason = message["data"]["reason"]
            yield message
