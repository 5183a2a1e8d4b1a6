#!/usr/bin/env python3
"""Checks that no source file calls an interface only Linux has (X11 and XCB, /proc,
exec and fork, POSIX-only headers and calls) outside a preprocessor block that names
the platform, so that the Windows and macOS builds compile the same files.

  scripts/check-platform-calls.py    exit 1 and name each unguarded use

A use counts as guarded when an enclosing #if/#ifdef/#elif/#else branch names a
platform macro (JUCE_LINUX, __linux__, JUCE_WINDOWS, JUCE_MAC, _WIN32, __APPLE__, or
a macro this project derives from them). Programs and tests built on Linux only are
listed in LINUX_ONLY_FILES with the reason.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["app", "model", "link", "editor", "firmware", "cli", "tests", "bench", "fuzz", "scripts/assetgen"]
SUFFIXES = (".cpp", ".h", ".c", ".hpp")

# Built only where X11 is (CMake keeps them out of the other builds).
LINUX_ONLY_FILES = {
    "tests/support/xwin.c": "the X11 helper of the process tests, built on Linux only",
}

PLATFORM_MACROS = re.compile(r"\b(JUCE_LINUX|__linux__|JUCE_WINDOWS|JUCE_MAC|JUCE_BSD|_WIN32|__APPLE__|"
                             r"T4A_GLIBC_HUGE_PAGES)\b")

LINUX_ONLY = [
    (re.compile(r'#\s*include\s*<(X11/|xcb/|unistd\.h|dirent\.h|dlfcn\.h|sys/)'), "a POSIX or X11 header"),
    (re.compile(r'"/proc/|/proc/self'), "/proc"),
    (re.compile(r'\b(execv|execve|execvp|fork|vfork|setrlimit|getrlimit|readlink|setenv|unsetenv|madvise)\s*\('),
     "a POSIX call"),
    (re.compile(r'\b(XOpenDisplay|XInternAtom|XSync|XCloseDisplay)\s*\(|\bxcb_\w+\s*\('), "an X11 call"),
]


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def unguarded_uses(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = strip_comments(f.read()).split("\n")
    stack = []  # per open conditional: does its current branch name a platform?
    found = []
    for number, line in enumerate(lines, 1):
        directive = re.match(r"\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)", line)
        if directive:
            kind, rest = directive.groups()
            if kind in ("if", "ifdef", "ifndef"):
                stack.append(bool(PLATFORM_MACROS.search(rest)))
            elif kind == "elif" and stack:
                stack[-1] = stack[-1] or bool(PLATFORM_MACROS.search(rest))
            elif kind == "endif" and stack:
                stack.pop()
            # #else keeps the branch's answer: the other side of a platform test is one too.
            continue
        if any(stack):
            continue
        for pattern, what in LINUX_ONLY:
            if pattern.search(line):
                found.append((number, what, line.strip()))
    # An include guarded by the platform is fine even on the directive's own line.
    return found


def main():
    faults = 0
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(base, name)
                rel = os.path.relpath(path, ROOT)
                if rel in LINUX_ONLY_FILES:
                    continue
                for number, what, text in unguarded_uses(path):
                    print(f"{rel}:{number}: {what} outside a platform block: {text}")
                    faults += 1
    if faults:
        print(f"platform check: {faults} unguarded use(s) of Linux-only interfaces")
        return 1
    print("platform check: every Linux-only interface sits behind a platform block")
    return 0


if __name__ == "__main__":
    sys.exit(main())
