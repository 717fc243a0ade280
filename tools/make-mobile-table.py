#!/usr/bin/python3
"""Writes data/mobile.txt: the home place of every Chinese mobile number,
by its first seven digits (1300000 to 1999999); and
directory/mobile_carrier_table.inc: the operator first given each range of
mobile numbers, by their first four digits, compiled into the programs.

The places come from libphonenumber's geocoding data, and the operators from
its carrier data, as Debian packages them in python3-phonenumbers (apt-get
install python3-phonenumbers; Debian's package serves /usr/bin/python3, hence
that interpreter above). Each place is written as the label of its line in
data/areacode.txt ("连云港市 江苏省", "北京市"), so that a lookup can find the
line by comparing the label exactly; places that were renamed or merged since
the data was written go through RENAMED below. Each operator is written with
its Chinese and English names as the data gives them, but for the rows of
CARRIER_NAMES.

Every file the output depends on is installed, so running this twice on the
same package writes the same bytes. Nothing is written unless every place is
a label of data/areacode.txt and every operator has both names.
"""

import argparse
import email.utils
import gzip
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

PACKAGE = "python3-phonenumbers"
CHANGELOG = "/usr/share/doc/python3-phonenumbers/changelog.Debian.gz"

FIRST_PREFIX = 1300000
LAST_PREFIX = 1999999
PREFIX_DIGITS = 7
# The operators' ranges are named by at most this many national digits.
CARRIER_DIGITS = 4

# The four municipalities: their label is the name alone.
MUNICIPALITIES = ("北京市", "上海市", "天津市", "重庆市")

# libphonenumber writes the autonomous regions by their short names
# ("广西南宁市"); areacode.txt uses the full names.
REGIONS = {
    "内蒙古": "内蒙古自治区",
    "广西": "广西壮族自治区",
    "宁夏": "宁夏回族自治区",
    "新疆": "新疆维吾尔自治区",
    "西藏": "西藏自治区",
}

# Places the data names as they were before a rename or merger, each mapped to
# the label its area has today in areacode.txt. Only places whose label is
# missing from areacode.txt belong here: the generator fails on a row whose
# place is a label there, or that no prefix uses.
RENAMED = {
    # 2010: Xiangfan was renamed Xiangyang.
    "襄樊市 湖北省": "襄阳市 湖北省",
    # 2011: the prefectures of Bijie and Tongren became cities.
    "毕节地区 贵州省": "毕节市 贵州省",
    "铜仁地区 贵州省": "铜仁市 贵州省",
    # 2013: Haidong prefecture became a city.
    "海东地区 青海省": "海东市 青海省",
    # 2014: the prefectures of Shigatse and Qamdo became cities.
    "日喀则地区 西藏自治区": "日喀则市 西藏自治区",
    "昌都地区 西藏自治区": "昌都市 西藏自治区",
    # 2015: the prefectures of Nyingchi and Turpan became cities.
    "林芝地区 西藏自治区": "林芝市 西藏自治区",
    "吐鲁番地区 新疆维吾尔自治区": "吐鲁番市 新疆维吾尔自治区",
    # 2016: the prefectures of Shannan and Hami became cities.
    "山南地区 西藏自治区": "山南市 西藏自治区",
    "哈密地区 新疆维吾尔自治区": "哈密市 新疆维吾尔自治区",
    # 2017: Nagqu prefecture became a city (in office from 2018).
    "那曲地区 西藏自治区": "那曲市 西藏自治区",
    # 2019: Laiwu city was dissolved into Jinan, its core as Laiwu district.
    "莱芜市 山东省": "莱芜区 山东省",
}

# Operators whose names the data gives in a form that our users would not
# recognise, keyed by the data's English name, each with the Chinese and
# English names written instead. The generator fails on a row that no range
# uses.
CARRIER_NAMES = {
    # 8.12.57 names the 192 range, given in 2019 to China Broadcasting Network
    # (中国广电), by the company's initials in both languages; the operator
    # calls itself 中国广电 and, in English, China Broadnet.
    "CBN": ("中国广电", "China Broadnet"),
}


class Failure(Exception):
    pass


def package_version():
    """Debian's version of the package, checked against the module in use."""
    import phonenumbers
    import phonenumbers.carrierdata
    import phonenumbers.geodata

    try:
        version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", PACKAGE],
                                 capture_output=True, text=True, check=True).stdout
        files = subprocess.run(["dpkg-query", "-L", PACKAGE],
                               capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        raise Failure(f"cannot ask dpkg about {PACKAGE} ({error}); is it installed?")
    if version.rsplit("-", 1)[0] != phonenumbers.__version__:
        raise Failure(f"{PACKAGE} is {version}, but the phonenumbers module in use "
                      f"is {phonenumbers.__version__}")
    owned = {os.path.realpath(f) for f in files.splitlines()}
    for data in (phonenumbers.geodata, phonenumbers.carrierdata):
        module = os.path.realpath(data.__file__)
        if module not in owned:
            raise Failure(f"the phonenumbers module in use ({module}) is not {PACKAGE}'s")
    return version, phonenumbers.__version__


def package_date(version):
    """The date of the installed version's entry in the Debian changelog."""
    with gzip.open(CHANGELOG, "rt", encoding="utf-8") as changelog:
        lines = changelog.read().splitlines()
    head = re.match(r"\S+ \(([^)]+)\)", lines[0]) if lines else None
    if not head or head.group(1) != version:
        raise Failure(f"the newest entry of {CHANGELOG} is not version {version}")
    for line in lines[1:]:
        trailer = re.match(r" -- .+>  (.+)$", line)
        if trailer:
            return email.utils.parsedate_to_datetime(trailer.group(1)).date().isoformat()
    raise Failure(f"no date in the newest entry of {CHANGELOG}")


def data_copyright(data):
    """The copyright notice that one module of the package's data carries."""
    with open(data.__file__, encoding="utf-8") as source:
        for line in source:
            notice = re.match(r"# (Copyright \(C\) [0-9-]+ The Libphonenumber Authors)$", line)
            if notice:
                return notice.group(1)
    raise Failure(f"no copyright notice in {data.__file__}")


def package_places():
    """{prefix: place as libphonenumber writes it} for each 7-digit prefix the
    data knows. A key of the data stands for every number it begins, and the
    longest key wins: a key of 6 national digits covers ten 7-digit prefixes
    except those that have a key of their own."""
    from phonenumbers.geodata import GEOCODE_DATA

    longer = [key for key in GEOCODE_DATA
              if re.match(r"861[3-9]", key) and len(key) > 2 + PREFIX_DIGITS]
    if longer:
        raise Failure(f"the data has keys longer than 7 digits after 86, such as "
                      f"{min(longer)}; 7 digits no longer fix the place")
    places = {}
    for number in range(FIRST_PREFIX, LAST_PREFIX + 1):
        prefix = str(number)
        for length in range(PREFIX_DIGITS, 0, -1):
            entry = GEOCODE_DATA.get("86" + prefix[:length])
            if entry is not None:
                if "zh" not in entry:
                    raise Failure(f"key 86{prefix[:length]} has no Chinese name")
                places[prefix] = entry["zh"]
                break
    return places


def package_carriers():
    """{first four digits: (Chinese name, English name)} for each prefix from
    1300 to 1999 that the carrier data names, and the CARRIER_NAMES rows
    used. As for places, the longest key of the data that begins a prefix
    wins."""
    from phonenumbers.carrierdata import CARRIER_DATA

    keys = {key[2:]: names for key, names in CARRIER_DATA.items() if key.startswith("86")}
    if not keys:
        raise Failure("the carrier data has no key for country code 86")
    odd = sorted(key for key in keys
                 if not re.fullmatch(f"1[3-9][0-9]{{0,{CARRIER_DIGITS - 2}}}", key))
    if odd:
        raise Failure(f"the carrier data has keys under 86 that are not 2 to {CARRIER_DIGITS} "
                      f"digits beginning 13 to 19, such as 86{odd[0]}; {CARRIER_DIGITS} digits "
                      "no longer fix the operator")
    carriers, used = {}, set()
    first, last = FIRST_PREFIX // 10 ** (PREFIX_DIGITS - CARRIER_DIGITS), LAST_PREFIX // 10 ** (
        PREFIX_DIGITS - CARRIER_DIGITS)
    for number in range(first, last + 1):
        prefix = str(number)
        for length in range(CARRIER_DIGITS, 0, -1):
            names = keys.get(prefix[:length])
            if names is not None:
                if "zh" not in names or "en" not in names:
                    raise Failure(f"key 86{prefix[:length]} lacks a Chinese or an English name")
                if names["en"] in CARRIER_NAMES:
                    used.add(names["en"])
                    carriers[prefix] = CARRIER_NAMES[names["en"]]
                else:
                    carriers[prefix] = (names["zh"], names["en"])
                break
    unused = set(CARRIER_NAMES) - used
    if unused:
        raise Failure(f"rows of CARRIER_NAMES that no range uses: {sorted(unused)}")
    return carriers, used


def label_form(place):
    """Turns libphonenumber's "江苏省连云港市" into areacode.txt's form of
    label, "连云港市 江苏省"; a municipality stays its name alone."""
    # 8.12.57 writes 1772600-1772609 as "天津", without 市.
    if place in MUNICIPALITIES or place + "市" in MUNICIPALITIES:
        return place.removesuffix("市") + "市"
    for short, full in REGIONS.items():
        for name in (full, short):
            if place.startswith(name) and len(place) > len(name):
                return f"{place[len(name):]} {full}"
    province = re.fullmatch(r"([^省]{2,3}省)(.+)", place)
    if province:
        return f"{province.group(2)} {province.group(1)}"
    raise Failure(f"cannot tell the province and the city in {place!r}")


def areacode_labels(path):
    labels = set()
    with open(path, encoding="utf-8") as directory:
        for number, line in enumerate(directory, 1):
            line = line.rstrip("\r\n")
            if not line:
                continue
            entry = re.fullmatch(r"(.+?) -- 0[0-9]+ --- .+", line)
            if not entry:
                raise Failure(f"{path}:{number}: not a line of the form "
                              f"'<label> -- 0<code> --- <pinyin>'")
            labels.add(entry.group(1))
    return labels


def labelled(places, labels):
    """{prefix: label} and the RENAMED rows used. A place without a line in
    areacode.txt stops the generator."""
    for old in RENAMED:
        if old in labels:
            raise Failure(f"RENAMED maps {old!r}, which is a label of areacode.txt")
        if RENAMED[old] not in labels:
            raise Failure(f"RENAMED maps {old!r} to {RENAMED[old]!r}, "
                          f"which is not a label of areacode.txt")
    result, used, missing = {}, set(), {}
    for prefix, place in places.items():
        label = label_form(place)
        if label in RENAMED:
            used.add(label)
            label = RENAMED[label]
        if label in labels:
            result[prefix] = label
        else:
            missing[label] = missing.get(label, 0) + 1
    if missing:
        raise Failure("no line of areacode.txt has the label of these places: " +
                      ", ".join(f"{label!r} ({count} prefixes)"
                                for label, count in sorted(missing.items())))
    unused = set(RENAMED) - used
    if unused:
        raise Failure(f"rows of RENAMED that no prefix uses: {sorted(unused)}")
    return result, used


def runs(values):
    """Maximal runs of consecutive prefixes with one value: [(first, last, value)]."""
    result = []
    for prefix in sorted(values, key=int):
        number = int(prefix)
        if result and result[-1][1] == number - 1 and result[-1][2] == values[prefix]:
            result[-1][1] = number
        else:
            result.append([number, number, values[prefix]])
    return [tuple(run) for run in result]


def source_lines(version, upstream, date, notice, data, languages):
    """The header lines that name the source, its date and its licence."""
    return [
        f"Source: libphonenumber's {data} data (country code 86, {languages}), "
        f"as Debian packages it in {PACKAGE} {version} (phonenumbers {upstream}).",
        f"Date: {date} (the date of {PACKAGE} {version} in its Debian changelog).",
        "Licence: Apache License 2.0 (http://www.apache.org/licenses/LICENSE-2.0). "
        "This file is a derived work of libphonenumber's data,",
        f"{notice}.",
    ]


def header(version, upstream, date, notice):
    return [
        "Home places of Chinese mobile numbers, by their first seven digits "
        f"({FIRST_PREFIX}-{LAST_PREFIX}).",
        *source_lines(version, upstream, date, notice, "geocoding", "language zh"),
        "Places are written as the labels of data/areacode.txt; places renamed or "
        "merged since then are written under their names of today.",
        "Generated by tools/make-mobile-table.py: do not edit it by hand, run that again.",
        "Format: one line per run, FIRST<TAB>PLACE or FIRST-LAST<TAB>PLACE; every prefix "
        "from FIRST to LAST has PLACE. Runs are sorted, disjoint and maximal; "
        "prefixes not listed are unknown.",
    ]


def carrier_source(version, upstream, date, notice, by_prefix, used):
    """directory/mobile_carrier_table.inc: the operators and their ranges, as
    C++ tables that directory/mobile_carrier.cpp includes."""
    table = runs(by_prefix)
    carriers = []
    for _, _, names in table:
        if names not in carriers:
            carriers.append(names)
    renamed = ", ".join(f"{old} as {CARRIER_NAMES[old][1]}" for old in sorted(used)) or "none"
    lines = [
        "The operators first given the ranges of Chinese mobile numbers, by their "
        f"first {CARRIER_DIGITS} digits",
        f"({FIRST_PREFIX // 1000}-{LAST_PREFIX // 1000}), in Chinese and in English.",
        *source_lines(version, upstream, date, notice, "carrier", "languages zh and en"),
        f"Names that the data gives otherwise (CARRIER_NAMES of the generator): {renamed}.",
        "Generated by tools/make-mobile-table.py: do not edit it by hand, run that again.",
        "Format: kCarriers, the operators in the order of their first range; "
        "kCarrierRanges, one row per run",
        "of prefixes {FIRST, LAST, operator}, sorted, disjoint and maximal; "
        "prefixes not listed are unknown.",
    ]
    text = "".join(f"// {line}\n" for line in lines)
    text += "\nconstexpr MobileCarrier kCarriers[] = {\n"
    text += "".join(f'    {{"{chinese}", "{english}"}},\n' for chinese, english in carriers)
    text += "};\n\nconstexpr CarrierRange kCarrierRanges[] = {\n"
    for first, last, names in table:
        text += f"    {{{first}, {last}, {carriers.index(names)}}},  // {names[1]}\n"
    text += "};\n"
    return text, len(table), len(carriers)


def write(path, text):
    """Writes text to path whole, or not at all."""
    output = os.path.abspath(path)
    with tempfile.NamedTemporaryFile("wb", dir=os.path.dirname(output), delete=False) as out:
        out.write(text.encode("utf-8"))
    os.chmod(out.name, 0o644)
    os.replace(out.name, output)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--areacode", default=os.path.join(here, "..", "data", "areacode.txt"),
                        help="the directory whose labels the places must be (default: %(default)s)")
    parser.add_argument("--output", default=os.path.join(here, "..", "data", "mobile.txt"),
                        help="the table of places to write (default: %(default)s)")
    parser.add_argument("--carrier-output",
                        default=os.path.join(here, "..", "directory", "mobile_carrier_table.inc"),
                        help="the table of operators to write (default: %(default)s)")
    args = parser.parse_args()
    if importlib.util.find_spec("phonenumbers") is None:
        print(f"make-mobile-table: no phonenumbers module; apt-get install {PACKAGE} "
              "and run this with /usr/bin/python3", file=sys.stderr)
        return 1
    try:
        import phonenumbers.carrierdata
        import phonenumbers.geodata

        version, upstream = package_version()
        date = package_date(version)
        lines = header(version, upstream, date, data_copyright(phonenumbers.geodata))
        prefixes, used = labelled(package_places(), areacode_labels(args.areacode))
        carriers, carriers_renamed = package_carriers()
        carrier_text, carrier_runs, carrier_count = carrier_source(
            version, upstream, date, data_copyright(phonenumbers.carrierdata), carriers,
            carriers_renamed)
    except Failure as failure:
        print(f"make-mobile-table: {failure}", file=sys.stderr)
        return 1
    table = runs(prefixes)
    text = "".join(f"# {line}\n" for line in lines)
    for first, last, label in table:
        span = str(first) if first == last else f"{first}-{last}"
        text += f"{span}\t{label}\n"
    write(args.output, text)
    write(args.carrier_output, carrier_text)
    print(f"make-mobile-table: {len(prefixes)} prefixes in {len(table)} lines, "
          f"{len(set(prefixes.values()))} places, {len(used)} renamed places used; "
          f"wrote {os.path.normpath(args.output)}", file=sys.stderr)
    print(f"make-mobile-table: {len(carriers)} four-digit prefixes in {carrier_runs} "
          f"ranges of {carrier_count} operators; wrote {os.path.normpath(args.carrier_output)}",
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
