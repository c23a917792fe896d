#!/usr/bin/env python3
"""Builds the .deb with cpack, unpacks it with dpkg-deb -x, checks what it holds and runs
desktop-file-validate, appstreamcli validate --no-net and lintian on it."""
import argparse
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

TOOLS = ["cpack", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate", "appstreamcli", "lintian"]
SKIP = 77

EXPECTED_FILES = {
    "usr/bin/linnaro",
    "usr/share/applications/linnaro.desktop",
    "usr/share/metainfo/com.linnaro.Linnaro.metainfo.xml",
    "usr/share/icons/hicolor/scalable/apps/linnaro.svg",
    "usr/share/icons/hicolor/48x48/apps/linnaro.png",
    "usr/share/icons/hicolor/128x128/apps/linnaro.png",
    "usr/share/icons/hicolor/256x256/apps/linnaro.png",
    "usr/share/man/man1/linnaro.1.gz",
    "usr/share/doc/linnaro/copyright",
    "usr/share/doc/linnaro/changelog.gz",
}
# Libraries the program links: their packages must come from dpkg-shlibdeps.
EXPECTED_DEPENDS = ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "libc6"]


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def files_in(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check(build_dir, work):
    failures = []
    made = run(["cpack", "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"),
                "-B", work])
    debs = glob.glob(os.path.join(work, "*.deb"))
    if made.returncode != 0 or len(debs) != 1:
        return [f"cpack failed ({made.returncode}):\n{made.stdout}\n{made.stderr}"]
    deb = debs[0]
    print("built", os.path.basename(deb))

    root = os.path.join(work, "root")
    unpacked = run(["dpkg-deb", "-x", deb, root])
    if unpacked.returncode != 0:
        return [f"dpkg-deb -x failed: {unpacked.stderr}"]
    found = files_in(root)
    if found != EXPECTED_FILES:
        failures.append(f"file list differs: missing {sorted(EXPECTED_FILES - found)}, "
                        f"unexpected {sorted(found - EXPECTED_FILES)}")
    for size in (48, 128, 256):
        path = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/linnaro.png")
        if os.path.exists(path) and png_size(path) != (size, size):
            failures.append(f"{path} is {png_size(path)}, not {size}x{size}")
    binary = os.path.join(root, "usr/bin/linnaro")
    if os.path.exists(binary) and not os.access(binary, os.X_OK):
        failures.append("usr/bin/linnaro is not executable")

    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    print("Depends:", depends.strip())
    for package in EXPECTED_DEPENDS:
        if package not in depends:
            failures.append(f"Depends lacks {package}: {depends.strip()}")

    validators = [
        ["desktop-file-validate", os.path.join(root, "usr/share/applications/linnaro.desktop")],
        ["appstreamcli", "validate", "--no-net", "--pedantic",
         os.path.join(root, "usr/share/metainfo/com.linnaro.Linnaro.metainfo.xml")],
    ]
    for command in validators:
        result = run(command)
        print("$", " ".join(command[:3]), "->", result.returncode)
        print(result.stdout + result.stderr)
        if result.returncode != 0:
            failures.append(f"{command[0]} failed:\n{result.stdout}{result.stderr}")

    # Lintian: errors fail the check, warnings are printed for the record.
    lint = run(["lintian", "--tag-display-limit", "0", "--display-info", deb])
    print("$ lintian ->", lint.returncode)
    print(lint.stdout + lint.stderr)
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    if errors:
        failures.append("lintian errors:\n" + "\n".join(errors))
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed:", ", ".join(missing))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="linnaro-package-") as work:
        failures = check(os.path.abspath(args.build_dir), work)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
