#!/usr/bin/python3
"""A loopback SMTP receiver for the tests, and a reader of the messages it stored.

Receiver: smtp_receiver.py --out DIR [switches]
  Listens on 127.0.0.1 on a free port and prints the port on the first line of stdout. Each
  accepted message is stored in DIR as msg-NNNN.eml (the bytes as received, dot-unstuffed) and
  msg-NNNN.json (envelope sender and recipients, whether the session was in TLS, the login that
  authenticated it and whether that login happened inside TLS). Every AUTH attempt is appended to
  DIR/auth.jsonl (mechanism, login, success, tls), never with the password.
  --login USER --password PASS  the only credentials AUTH LOGIN/PLAIN accepts (checked, not
                                required: a client may send without AUTH)
  --starttls                    offer STARTTLS with a throw-away certificate for 127.0.0.1 and
                                localhost, made with the openssl command line; its PEM is
                                DIR/cert.pem (the client trusts it only when told to)
  --refuse-auth                 every AUTH ends with 535
  --refuse-rcpt ADDR            RCPT TO of ADDR ends with 550 (may be repeated; "*" = every one)
  --refuse-data                 the message ends with 554 after its data
  --drop-at connect|mail|rcpt|data   close the connection there without answering
  --silent-at connect|data      answer nothing from there on (no greeting / no end-of-data reply)

Reader: smtp_receiver.py --read FILE.eml
  Prints one JSON object read with Python's email package: the raw headers, the decoded Subject,
  From, To and Reply-To, the top content type, and every leaf part with its content type,
  charset, transfer encoding, file name, the decoded bytes in hex and, for text parts, the text.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import logging
import subprocess
import sys


def read_message(path):
    with open(path, "rb") as f:
        data = f.read()
    msg = email.message_from_bytes(data, policy=email.policy.default)
    out = {
        "headers": [[k, str(v)] for k, v in
                    email.message_from_bytes(data, policy=email.policy.compat32).items()],
        "decoded": {},
        "content_type": msg.get_content_type(),
        "parts": [],
        "defects": [str(d) for d in msg.defects],
    }
    for name in ("Subject", "From", "To", "Reply-To", "Date", "Message-ID", "MIME-Version"):
        if msg[name] is not None:
            out["decoded"][name] = str(msg[name])
    for part in msg.walk():
        if part.is_multipart():
            continue
        entry = {
            "content_type": part.get_content_type(),
            "charset": part.get_content_charset(),
            "cte": part.get("Content-Transfer-Encoding"),
            "filename": part.get_filename(),
            "disposition": part.get_content_disposition(),
            "data_hex": (part.get_payload(decode=True) or b"").hex(),
            "defects": [str(d) for d in part.defects],
        }
        if part.get_content_maintype() == "text":
            try:
                entry["text"] = part.get_content()
            except (LookupError, UnicodeError) as error:
                entry["text_error"] = str(error)
        out["parts"].append(entry)
    json.dump(out, sys.stdout, ensure_ascii=False)
    sys.stdout.write("\n")


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def serve(args):
    from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

    # aiosmtpd's own log (a notice on every AUTH, a trace for every refused certificate) would
    # only clutter the test output
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    os.makedirs(args.out, exist_ok=True)
    tls_context = None
    if args.starttls:
        import ssl
        cert, key = make_certificate(args.out)
        tls_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls_context.load_cert_chain(cert, key)

    counter = {"n": 0}
    refused = set(args.refuse_rcpt or [])

    def append_auth(record):
        with open(os.path.join(args.out, "auth.jsonl"), "a") as f:
            f.write(json.dumps(record) + "\n")

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = None
        ok = False
        if isinstance(auth_data, LoginPassword):
            login = auth_data.login.decode("utf-8", "replace")
            ok = (not args.refuse_auth and args.login is not None
                  and auth_data.login == args.login.encode()
                  and auth_data.password == args.password.encode())
        append_auth({"mechanism": mechanism, "login": login, "success": ok,
                     "tls": session.ssl is not None})
        if ok:
            session.velmo_auth = {"login": login, "mechanism": mechanism,
                                  "tls": session.ssl is not None}
        return AuthResult(success=ok, handled=False, auth_data=login)

    async def hang():
        await asyncio.sleep(3600)

    class Handler:
        async def handle_MAIL(self, server, session, envelope, address, options):
            if args.drop_at == "mail":
                server.transport.close()
                await hang()
            envelope.mail_from = address
            envelope.mail_options.extend(options)
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, options):
            if args.drop_at == "rcpt":
                server.transport.close()
                await hang()
            if "*" in refused or address in refused:
                return "550 5.1.1 Recipient refused by the test"
            envelope.rcpt_tos.append(address)
            envelope.rcpt_options.extend(options)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            if args.drop_at == "data":
                server.transport.close()
                await hang()
            if args.silent_at == "data":
                await hang()
            if args.refuse_data:
                return "554 5.6.0 Message refused by the test"
            counter["n"] += 1
            base = os.path.join(args.out, "msg-%04d" % counter["n"])
            write_atomically(base + ".eml", envelope.original_content or envelope.content)
            auth = getattr(session, "velmo_auth", None)
            record = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "mail_options": envelope.mail_options,
                "tls": session.ssl is not None,
                "auth_login": auth["login"] if auth else None,
                "auth_mechanism": auth["mechanism"] if auth else None,
                "auth_tls": auth["tls"] if auth else None,
                "eml": base + ".eml",
            }
            write_atomically(base + ".json", json.dumps(record).encode())
            return "250 OK stored"

    class Silent(asyncio.Protocol):
        def connection_made(self, transport):
            self.transport = transport

    class Dropping(asyncio.Protocol):
        def connection_made(self, transport):
            transport.close()

    def factory():
        if args.silent_at == "connect":
            return Silent()
        if args.drop_at == "connect":
            return Dropping()
        return SMTP(Handler(), hostname="localhost", tls_context=tls_context,
                    auth_require_tls=False, authenticator=authenticator, decode_data=False,
                    timeout=60)

    async def main():
        loop = asyncio.get_running_loop()
        server = await loop.create_server(factory, host="127.0.0.1", port=0)
        port = server.sockets[0].getsockname()[1]
        sys.stdout.write("%d\n" % port)
        sys.stdout.flush()
        # ends when the test closes our stdin (or kills us)
        reader = asyncio.StreamReader()
        await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
        await reader.read()
        server.close()

    asyncio.run(main())


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--read")
    parser.add_argument("--out")
    parser.add_argument("--login")
    parser.add_argument("--password", default="")
    parser.add_argument("--starttls", action="store_true")
    parser.add_argument("--refuse-auth", action="store_true")
    parser.add_argument("--refuse-rcpt", action="append")
    parser.add_argument("--refuse-data", action="store_true")
    parser.add_argument("--drop-at", choices=["connect", "mail", "rcpt", "data"])
    parser.add_argument("--silent-at", choices=["connect", "data"])
    args = parser.parse_args()
    if args.read:
        read_message(args.read)
    elif args.out:
        serve(args)
    else:
        parser.error("--out or --read is needed")


if __name__ == "__main__":
    main()
