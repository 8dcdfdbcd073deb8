"""Makes and converts the keys with which update capsules are signed: ECDSA over P-256, in PEM files."""

import argparse
from pathlib import Path

from cryptography.hazmat.primitives import serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.serialization import Encoding, PrivateFormat, PublicFormat


def generate(private, public):
    key = ec.generate_private_key(ec.SECP256R1())
    private.touch(mode=0o600)
    private.write_bytes(key.private_bytes(Encoding.PEM, PrivateFormat.PKCS8, serialization.NoEncryption()))
    public.write_bytes(key.public_key().public_bytes(Encoding.PEM, PublicFormat.SubjectPublicKeyInfo))


def export(public, point):
    """The public key as the board holds it."""
    key = serialization.load_pem_public_key(public.read_bytes())
    if not isinstance(getattr(key, "curve", None), ec.SECP256R1):
        raise SystemExit(f"{public} is not a P-256 key")
    point.write_bytes(key.public_bytes(Encoding.X962, PublicFormat.UncompressedPoint))


def main():
    commands = {"generate": generate, "export": export}
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("command", choices=commands)
    parser.add_argument("files", type=Path, nargs=2, help="generate: PRIVATE PUBLIC; export: PUBLIC OUTPUT")
    arguments = parser.parse_args()
    commands[arguments.command](*arguments.files)


if __name__ == "__main__":
    main()
