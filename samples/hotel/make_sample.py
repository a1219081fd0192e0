#!/usr/bin/env python3
"""Writes hotel.zu: a month (November 2025) of calls of a small Prague hotel as its Panasonic
KX-TD 816 exchange prints them on the serial line (type KXTD816), page headers and a few damaged
lines included. Deterministic: running it again gives the same file.

Layout of a call line (the exchange's definition mask):
  jj/dd/rr hh:mmbb  iii ee nnnnnnnnnnnnnnnnxxxx ff:gg'kk"xxxxxxxxxxxxxxxxxxxxxxxxx
  month/day/year, 12-hour time with AM/PM, extension, outside line, dialled number (an incoming
  call shows "<I>" and the caller's number), duration h:mm'ss", account code column.
"""
import random
from pathlib import Path

rng = random.Random(20261101)

ROOMS = [str(e) for e in range(15, 30)]          # extensions 15..29: rooms 101..115
STAFF = ["11", "12", "13", "14"]                 # reception, office, restaurant, kitchen
LINES = ["01", "02", "03", "04"]

def pick_number():
    k = rng.randrange(100)
    if k < 22:   # Prague (the hotel's own area): local calls
        return "2" + str(rng.randint(2, 8)) + "".join(rng.choice("0123456789") for _ in range(7))
    if k < 40:   # mobiles
        return rng.choice(["602", "603", "604", "605", "606", "607", "720", "721", "724", "728",
                           "731", "736", "737", "739", "773", "775", "777"]) + \
            "".join(rng.choice("0123456789") for _ in range(6))
    if k < 55:   # other regions: long distance
        return rng.choice(["541", "543", "596", "597", "377", "466", "485", "387", "475", "581"]) + \
            "".join(rng.choice("0123456789") for _ in range(6))
    if k < 70:   # abroad: guests calling home
        return rng.choice(["00421", "0049", "0043", "0048", "0044", "0033", "0039", "0031",
                           "0036", "0034", "007"]) + "".join(rng.choice("0123456789") for _ in range(9))
    if k < 72:   # North America: area code and seven digits
        return "001" + rng.choice(["212", "312", "415", "646", "416"]) + \
            "".join(rng.choice("0123456789") for _ in range(7))
    if k < 76:   # X-Call: cheaper international calls in the evening
        return "97000" + rng.choice(["0049", "0044", "0043"]) + "".join(rng.choice("0123456789") for _ in range(7))
    if k < 84:   # free and premium lines, information services
        return rng.choice(["800123456", "800200300", "840111222", "900123456", "906555000", "1180",
                           "1188", "14111"])
    if k < 87:   # emergency
        return rng.choice(["112", "155", "158"])
    if k < 90:   # internet dial-up of the office computer
        return "97112345" + str(rng.randint(0, 9))
    if k < 92:   # a number dialled too short: the classification refuses it
        return "2" + "".join(rng.choice("0123456789") for _ in range(6))
    return None  # incoming call

def line(month, day, year, seconds_of_day, ext, co, number, duration):
    h, m = divmod(seconds_of_day // 60, 60)
    ampm = "AM" if h < 12 else "PM"
    h12 = h % 12 or 12
    dh, rest = divmod(duration, 3600)
    dm, ds = divmod(rest, 60)
    text = (f"{month:02d}/{day:02d}/{year % 100:02d} {h12:02d}:{m:02d}{ampm}  {ext:>3} {co} "
            f"{number:<16}     {dh:02d}:{dm:02d}'{ds:02d}\"")
    return text.ljust(80)

HEADER = ["Date     Time     Ext CO Dial Number              Duration  Acc code",
          "-" * 80]

out = []
calls = 0
for day in range(1, 31):
    if day in (1, 11, 21):
        out.extend(HEADER)  # the exchange starts a page
    guests = rng.randint(5, 12)
    n = rng.randint(18, 32)
    times = sorted(rng.randint(6 * 3600, 23 * 3600 + 1800) for _ in range(n))
    if rng.random() < 0.3:
        times.append(rng.randint(0, 5 * 3600))  # a night call
        times.sort()
    for t in times:
        number = pick_number()
        if number is None:
            ext = rng.choice(STAFF[:2])
            number = "<I>" + rng.choice(["602", "723", "224", "541"]) + "".join(
                rng.choice("0123456789") for _ in range(6))
            duration = rng.randint(10, 400)
        else:
            ext = rng.choice(ROOMS[:guests] + STAFF) if not number.startswith("971") else "12"
            duration = int(rng.expovariate(1 / 150)) + rng.randint(5, 30)
            if number.startswith("971"):
                duration = rng.randint(600, 3600)
        out.append(line(11, day, 2025, t, ext, rng.choice(LINES), number, duration))
        calls += 1

# Damage the serial line causes now and then: noise, a line cut short, a lost digit of the date.
out.insert(57, "\x7f\x7f~~~ @@ 0000 ~~~~")
out.insert(203, out[203][:14])
out.insert(401, "11/3l/25 10:05AM  117 02 602123456       00:01'12\"")
Path(__file__).with_name("hotel.zu").write_bytes(("\r\n".join(out) + "\r\n").encode("cp1250"))
print(f"hotel.zu: {len(out)} lines, {calls} calls")
