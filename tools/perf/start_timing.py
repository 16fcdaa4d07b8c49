#!/usr/bin/env python3
"""A timed start of the release program against fleetsim, as a new user makes it.

Starts build-release/fleetsim with --vehicles N and its request log, prepares an empty program
folder the way ./x demo does (one server template, the map server's address, so the vector-map
tracking window opens at start with every vehicle), starts build-release/velmo offscreen and
reads the emulator's request log. It prints, in seconds from the program's start:

  login       the login request (Logowanie) (the start window is up)
  main        the main window's first request of its own (TransReklamaRAW, sent when the main
              window has come up after the login's downloads)
  events      the first current-events answer (PrzeslijAktualneZdarzenia, 200): the states the
              tracking map draws its vehicles from
  events-main the same measured from the main window

With --cpu S it then samples the program's CPU use (user + system, per cent of one core) over S
seconds, in windows of 10 s. With --probe S it asks, from the start and every 2 s for S seconds,
one vehicle's events of today on a new connection and a session of its own (as a report's
download does), and prints the answer time and how busy the program's GUI thread was since the
last probe: a server that holds a user's request, or a GUI thread that would leave a click
waiting, shows there. The machine is shared: repeat a run and compare runs made in the
same conditions.
"""
import argparse
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def thread_ticks(pid):
    """The GUI (first) thread's CPU ticks; 0 when the program has gone."""
    try:
        with open(f"/proc/{pid}/task/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except OSError:
        return 0


def post(port, body, timeout=180):
    c = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    c.sendall(b"POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: text/xml\r\n"
              + f"Content-Length: {len(body)}\r\n\r\n".encode() + body)
    out = b""
    while True:
        piece = c.recv(65536)
        if not piece:
            break
        out += piece
    c.close()
    return out


def probe(port, t0, seconds, app):
    """From the program's start, every 2 s, one vehicle's events of today asked on a new
    connection of a session of its own, with the answer time: a server that holds a user's
    report request behind the start's downloads shows here."""
    session = b""
    hz = os.sysconf("SC_CLK_TCK")
    last = (thread_ticks(app.pid), time.time())
    while time.time() - t0 < seconds and app.poll() is None:
        ta = time.time()
        ticks = thread_ticks(app.pid)
        busy = 100.0 * (ticks - last[0]) / hz / max(ta - last[1], 1e-3)
        last = (ticks, ta)
        try:
            if not session:
                answer = post(port, b"\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>"
                              b"\r\n\t<HASLO>demo</HASLO>\r\n <UNIK>-777</UNIK>\r\n"
                              b"  <LSTZNEV>0</LSTZNEV>\r\n  <VR>v2.44</VR>")
                i = answer.find(b"<IDSESJI>")
                if i >= 0:
                    session = answer[i + 9:answer.index(b"</IDSESJI>", i)]
                what = "login"
            else:
                day = time.strftime("%y%m%d000000").encode()
                answer = post(port, b"\r\n<IDSESJI>" + session + b"</IDSESJI>\r\n<ROZKAZ>"
                              b"PrzeslijEventy2</ROZKAZ>\r\n<SNPOJAZD>100001</SNPOJAZD>\r\n"
                              b"<TRYB>0</TRYB>\r\n<OKRESOD>" + day + b"</OKRESOD>\r\n<OKRESDO>"
                              + day + b"</OKRESDO>")
                what = "events"
            status = answer.split(b" ", 2)[1].decode() if answer else "-"
            print(f"probe       {ta - t0:7.1f} s  {what} {status} {len(answer)} B"
                  f" in {time.time() - ta:6.2f} s, GUI thread {busy:5.1f} % busy before",
                  flush=True)
        except (OSError, ValueError) as e:
            print(f"probe       {ta - t0:7.1f} s  {e}", flush=True)
        time.sleep(2)


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(top, "build-release"))
    ap.add_argument("--vehicles", type=int, default=10000)
    ap.add_argument("--timeout", type=float, default=300)
    ap.add_argument("--cpu", type=float, default=0, help="seconds of CPU sampling after the events")
    ap.add_argument("--keep", action="store_true", help="leave the scratch folder")
    ap.add_argument("--probe", type=float, default=0,
                    help="seconds of probing from the start: a new connection's request every"
                    " 2 s, its answer time printed (a held request pool shows here)")
    ap.add_argument("--config", action="append", default=[],
                    help="an extra config.cfg line KEY=VALUE")
    ap.add_argument("--options", help="an OpcjeZaaw.bic to start with (e.g. one that opens the"
                    " fleet state window at start instead of the tracking map)")
    ap.add_argument("--trace-web", action="store_true",
                    help="switch the web-map tracking window's trace on (Trace_NW_OknoSledzenia.txt)")
    args = ap.parse_args()

    scratch = tempfile.mkdtemp(prefix="velmo-start.")
    prog = os.path.join(scratch, "prog")
    data = os.path.join(scratch, "fleetsim")
    os.makedirs(prog)
    os.makedirs(data)
    for name in ("map.html", "leaflet", "alarm.wav", "message.wav"):
        src = os.path.join(args.build, name)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(prog, name))
        elif os.path.exists(src):
            shutil.copy(src, prog)
    port, mapport = free_port(), free_port()
    url = f"http://127.0.0.1:{port}"
    cred = "<LG>demo</LG><HS>demo</HS>"
    with open(os.path.join(prog, "SzablonyAS.cfg"), "wb") as f:
        f.write(("Demo\r\n<N>Demo</N><S>0;0</S>\r\n" + (url + "\r\n" + cred + "\r\n") * 3).encode())
    with open(os.path.join(prog, "AktSzablon.cfg"), "wb") as f:
        f.write(b"Demo\r\n1\r\n")
    with open(os.path.join(prog, "config.cfg"), "wb") as f:
        f.write(f'VuzIvivor_Adres="http://127.0.0.1:{mapport}"\r\n'.encode())
        f.write(f'KursyWalut_Adres="{url}/Kursy/xml/"\r\n'.encode())
        for line in args.config:
            k, v = line.split("=", 1)
            f.write(f'{k}="{v}"\r\n'.encode())

    if args.options:
        shutil.copy(args.options, os.path.join(prog, "OpcjeZaaw.bic"))
    if args.trace_web:
        with open(os.path.join(prog, "debugNWOKnoSledzenia.cfg"), "wb") as f:
            f.write(b"1\r\n\r\n")

    log = os.path.join(data, "requests.log")
    sim = subprocess.Popen([os.path.join(args.build, "fleetsim"), "--port", str(port),
                            "--map-port", str(mapport), "--data", data, "--request-log",
                            "--vehicles", str(args.vehicles)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(300):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            break
        except OSError:
            time.sleep(0.1)
    env = dict(os.environ, VELMO_DIR=prog, QT_QPA_PLATFORM="offscreen")
    if os.geteuid() == 0:
        env["QTWEBENGINE_CHROMIUM_FLAGS"] = "--no-sandbox"
    t0 = time.time()
    app = subprocess.Popen([os.path.join(args.build, "velmo")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    marks = {}
    seen = 0
    if args.probe > 0:
        threading.Thread(target=probe, args=(port, t0, args.probe, app), daemon=True).start()
    try:
        while time.time() - t0 < args.timeout and ("events" not in marks
                                                   or time.time() - t0 < args.probe):
            time.sleep(0.2)
            if app.poll() is not None:
                print("start_timing: the program ended", file=sys.stderr)
                break
            if not os.path.exists(log):
                continue
            with open(log, errors="replace") as f:
                lines = f.read().splitlines()
            now = time.time() - t0
            for line in lines[seen:]:
                parts = line.split()
                if len(parts) < 4:
                    continue
                status, command = parts[2], parts[3]
                if command == "Logowanie" and "login" not in marks:
                    marks["login"] = now
                elif command == "TransReklamaRAW" and "main" not in marks:
                    marks["main"] = now
                elif command == "PrzeslijAktualneZdarzenia" and status == "200":
                    marks.setdefault("events", now)
            seen = len(lines)
        for k in ("login", "main", "events"):
            print(f"{k:12s} {marks[k]:7.1f} s" if k in marks else f"{k:12s}    none")
        if "main" in marks and "events" in marks:
            print(f"{'events-main':12s} {marks['events'] - marks['main']:7.1f} s")
        if args.cpu > 0 and app.poll() is None:
            hz = os.sysconf("SC_CLK_TCK")
            end = time.time() + args.cpu
            samples = []
            while time.time() < end and app.poll() is None:
                a, ta = cpu_ticks(app.pid), time.time()
                time.sleep(10)
                b, tb = cpu_ticks(app.pid), time.time()
                samples.append(100.0 * (b - a) / hz / (tb - ta))
            print("cpu %      " + " ".join(f"{s:5.1f}" for s in samples))
            if samples:
                print(f"cpu mean   {sum(samples) / len(samples):5.1f} % of one core")
    finally:
        for p in (app, sim):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        if args.keep:
            print("scratch:", scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
