#!/usr/bin/env python3
"""Makes the fuzzers' seed corpora from what the command-line tool writes and what
the simulated units answer. Run from the source folder with a built tool:
    python3 fuzz/make_seeds.py build/bin/t4a-rivo-cli
The seeds are small on purpose: a loaded document is completed from the defaults."""
import os, re, subprocess, sys, tempfile

cli = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))

def corpus(target):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    return folder

def put(target, name, data):
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(corpus(target), name), "wb") as f:
        f.write(data)

def run(*args):
    return subprocess.run([cli, *args], check=True, capture_output=True, text=True, timeout=300).stdout

with tempfile.TemporaryDirectory() as tmp:
    # Mapping files: the factory document cut down to one DAW mode of one slot with a
    # few controls; the same with a DAW mode no unit knows, cut off, and not a store.
    full = os.path.join(tmp, "defaults.rivo")
    run("defaults", "-o", full)
    text = open(full, encoding="utf-8").read()
    head = text[: text.index('<ctl id="9"')]
    one_mode = head + "</mode>\n    </slot>\n  </model>\n</store>\n"
    one_mode = one_mode.replace('<slot id="0" current="0"', '<slot id="0" current="2"', 1)
    bad_mode = one_mode.replace('<slot id="0" current="2"', '<slot id="0" current="50"', 1)
    put("fuzz_mapping_file", "one_mode.rivo", one_mode)
    put("fuzz_mapping_file", "bad_mode.rivo", bad_mode)
    put("fuzz_mapping_file", "cut_off.rivo", one_mode[: len(one_mode) // 2])
    put("fuzz_mapping_file", "empty_store.rivo", '<?xml version="1.0" encoding="UTF-8"?>\n<store current="1" ver="0.32"/>\n')
    put("fuzz_mapping_file", "not_a_store.rivo", "<list><item/></list>\n")

    # The settings file keeps the document as one line without the XML header (a first
    # byte of 0 makes the rest the stored state; an odd one, the whole file).
    def one_line(doc):
        body = doc[doc.index("<store"):]
        return re.sub(r">\s+<", "><", re.sub(r"\s+", " ", body)).strip()
    state = lambda text: b"\0" + text.encode()
    put("fuzz_settings_restore", "one_mode", state(one_line(one_mode)))
    put("fuzz_settings_restore", "bad_mode", state(one_line(bad_mode)))
    put("fuzz_settings_restore", "old_version", state(one_line(one_mode).replace('ver="0.32"', 'ver="0.31"', 1)))
    put("fuzz_settings_restore", "empty_store", state('<store current="1" ver="0.32"/>'))

    # The units' replies during a transfer of that mapping to a simulated T4-A and
    # T4-B1, as length-prefixed messages, with the master's own reports after them.
    transfer = run("send", os.path.join(here, "corpus", "fuzz_mapping_file", "one_mode.rivo"), "--simulate")
    replies = []
    for line in transfer.splitlines():
        m = re.match(r'\s*\d+ < "[^"]*" ((?:[0-9A-F]{2} ?)+)$', line)
        if m:
            replies.append(bytes.fromhex(m.group(1)))
    reports = [bytes([0xEC, 0x22, 0x41]), bytes([0xEC, 0x23, 0x21]), bytes([0xEC, 0x2F, 0x01])]
    def chunks(messages):
        return b"".join(bytes([len(m)]) + m for m in messages)
    put("fuzz_link_midi_input", "transfer_replies", bytes([2]) + chunks(replies))
    put("fuzz_link_midi_input", "reports", bytes([5]) + chunks(reports))

# The firmware upgrade's replies (9F command value; EC 2D 01 on a bootloader switch).
fw = [bytes([0x9F, c, 0x01]) for c in (0x7F, 0x00, 0x01, 0x03, 0x02)] + [bytes([0x9F, 0x01, 0x7F]), bytes([0xEC, 0x2D, 0x01])]
put("fuzz_firmware_midi_input", "upgrade_replies", b"".join(bytes([len(m)]) + m for m in fw))

# The SysEx console: the preset text and a few typed forms.
for name, text in (("preset", "F02215 100900 0426F7"), ("lower", "f0 22 15 10 09 00 04 26 f7"),
                   ("odd", "F0 2"), ("not_hex", "F0 GG F7")):
    put("fuzz_sysex_hex", name, text)

# Port names: the simulated units' ports as the tool lists them, and the other forms.
ports = re.findall(r'"([^"]+)":', run("ports", "--simulate"))
put("fuzz_port_names", "simulated", "\n".join(dict.fromkeys(ports)))
put("fuzz_port_names", "forms", "MIDIOUT2 (T4-A)\nMIDIIN3 (T4-B2)\nVEXA Midi 1\nT4-B7 4\nT4-A V1.05 4\n")

# A catalogue as the server serves it, behind the unit's port name.
put("fuzz_firmware_catalogue", "catalogue", bytes([0]) + b"T4-A V1.05 4\n" + b'''<?xml version="1.0" encoding="UTF-8"?>
<list>
  <item pid="2055" name="T4-A firmware" version="1.05" fw="files/t4_a_v1.05.bin"/>
  <item pid="2056" name="T4-B firmware" version="1.02" fw="files/t4_b_v1.02.bin"/>
  <item pid="2055" name="T4-A firmware" version="1.10" fw="files/t4_a_v1.10.bin"/>
</list>
''')

# SysEx dumps as encode -o writes them: slot 2 running Cubase, for the T4-A and a T4-B,
# and the T4-A's dump cut short.
with tempfile.TemporaryDirectory() as tmp:
    factory, preset, mapping = (os.path.join(tmp, n) for n in ("f.rivo", "cubase.rivodaw", "mine.rivo"))
    run("defaults", "-o", factory)
    run("export-daw", factory, "--unit", "1", "--slot", "1", "--daw", "cubase", "-o", preset)
    run("import-daw", factory, preset, "--unit", "1", "--slot", "2", "-o", mapping)
    for unit, name in (("1", "t4a_slot2_cubase.syx"), ("2", "t4b_slot2_cubase.syx")):
        dump = os.path.join(tmp, name)
        run("encode", mapping, "--unit", unit, "-o", dump)
        put("fuzz_sysex_dump", name, open(dump, "rb").read())
    put("fuzz_sysex_dump", "cut.syx", open(os.path.join(tmp, "t4a_slot2_cubase.syx"), "rb").read()[:300])
