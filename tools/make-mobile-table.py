#!/usr/bin/python3
"""Writes data/mobile.txt: the home place of every Chinese mobile number,
by its first seven digits (1300000 to 1999999).

The places come from libphonenumber's geocoding data as Debian packages it in
python3-phonenumbers (apt-get install python3-phonenumbers; Debian's package
serves /usr/bin/python3, hence that interpreter above). Each place is written
as the label of its line in data/areacode.txt ("连云港市 江苏省", "北京市"),
so that a lookup can find the line by comparing the label exactly; places that
were renamed or merged since the data was written go through RENAMED below.

Every file the output depends on is installed, so running this twice on the
same package writes the same bytes. The output is written only when every
place in it is a label of data/areacode.txt.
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


class Failure(Exception):
    pass


def package_version():
    """Debian's version of the package, checked against the module in use."""
    import phonenumbers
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
    module = os.path.realpath(phonenumbers.geodata.__file__)
    if module not in {os.path.realpath(f) for f in files.splitlines()}:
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


def data_copyright():
    """The copyright notice that the package's geocoding data carries."""
    import phonenumbers.geodata

    with open(phonenumbers.geodata.__file__, encoding="utf-8") as source:
        for line in source:
            notice = re.match(r"# (Copyright \(C\) [0-9-]+ The Libphonenumber Authors)$", line)
            if notice:
                return notice.group(1)
    raise Failure(f"no copyright notice in {phonenumbers.geodata.__file__}")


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


def runs(labels):
    """Maximal runs of consecutive prefixes with one label: [(first, last, label)]."""
    result = []
    for prefix in sorted(labels, key=int):
        number = int(prefix)
        if result and result[-1][1] == number - 1 and result[-1][2] == labels[prefix]:
            result[-1][1] = number
        else:
            result.append([number, number, labels[prefix]])
    return [tuple(run) for run in result]


def header(version, upstream, date, notice):
    return [
        "Home places of Chinese mobile numbers, by their first seven digits "
        f"({FIRST_PREFIX}-{LAST_PREFIX}).",
        "Source: libphonenumber's geocoding data (country code 86, language zh), "
        f"as Debian packages it in {PACKAGE} {version} (phonenumbers {upstream}).",
        f"Date: {date} (the date of {PACKAGE} {version} in its Debian changelog).",
        "Licence: Apache License 2.0 (http://www.apache.org/licenses/LICENSE-2.0). "
        "This file is a derived work of libphonenumber's data,",
        f"{notice}.",
        "Places are written as the labels of data/areacode.txt; places renamed or "
        "merged since then are written under their names of today.",
        "Generated by tools/make-mobile-table.py: do not edit it by hand, run that again.",
        "Format: one line per run, FIRST<TAB>PLACE or FIRST-LAST<TAB>PLACE; every prefix "
        "from FIRST to LAST has PLACE. Runs are sorted, disjoint and maximal; "
        "prefixes not listed are unknown.",
    ]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--areacode", default=os.path.join(here, "..", "data", "areacode.txt"),
                        help="the directory whose labels the places must be (default: %(default)s)")
    parser.add_argument("--output", default=os.path.join(here, "..", "data", "mobile.txt"),
                        help="the file to write (default: %(default)s)")
    args = parser.parse_args()
    if importlib.util.find_spec("phonenumbers") is None:
        print(f"make-mobile-table: no phonenumbers module; apt-get install {PACKAGE} "
              "and run this with /usr/bin/python3", file=sys.stderr)
        return 1
    try:
        version, upstream = package_version()
        lines = header(version, upstream, package_date(version), data_copyright())
        prefixes, used = labelled(package_places(), areacode_labels(args.areacode))
    except Failure as failure:
        print(f"make-mobile-table: {failure}", file=sys.stderr)
        return 1
    table = runs(prefixes)
    text = "".join(f"# {line}\n" for line in lines)
    for first, last, label in table:
        span = str(first) if first == last else f"{first}-{last}"
        text += f"{span}\t{label}\n"
    output = os.path.abspath(args.output)
    with tempfile.NamedTemporaryFile("wb", dir=os.path.dirname(output), delete=False) as out:
        out.write(text.encode("utf-8"))
    os.chmod(out.name, 0o644)
    os.replace(out.name, output)
    print(f"make-mobile-table: {len(prefixes)} prefixes in {len(table)} lines, "
          f"{len(set(prefixes.values()))} places, {len(used)} renamed places used; "
          f"wrote {os.path.normpath(args.output)}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
