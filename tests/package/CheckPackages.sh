#!/usr/bin/env bash
# Checks the Debian packages as a user would meet them, without installing them into the system:
# lintian finds no error or warning, each package holds exactly the files listed beside this
# script, and from the unpacked tree the programs answer, the window says when it has no display,
# and the README's library example builds against the CMake package and runs; the Python package
# imports and its README examples print what they say.
# The programs, the metainfo and both packages must give one version.
# usage: CheckPackages.sh <folder with the .deb files>
set -euo pipefail
packages=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

architecture=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
holidays_deb=$(ls "$packages"/holidays_*_"$architecture".deb)
version=$(dpkg-deb -f "$holidays_deb" Version)
debs=("$packages/holidays_${version}_$architecture.deb"
    "$packages/libholidaycal-dev_${version}_$architecture.deb"
    "$packages/python3-holidaycal_${version}_$architecture.deb")
for deb in "${debs[@]}"; do
    [[ -f $deb ]] || fail "no $deb"
done
lintian --fail-on error,warning "${debs[@]}" 2> >(grep -v 'root privileges' >&2) \
    || fail "lintian reports errors or warnings"

for deb in "${debs[@]}"; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/$name.files"
    sed "s/@MULTIARCH@/$multiarch/" "$here/$name.files" > "$work/$name.expected"
    diff -u "$work/$name.expected" "$work/$name.files" || fail "$name holds other files than listed"
    dpkg-deb -x "$deb" "$work/unpacked"
done
# The window's package names what it needs, found from its programs, and Qt's platform plugins.
depends=$(dpkg-deb -f "${debs[0]}" Depends)
for needed in libqt6widgets6 libicu72 libical3 libstdc++6 qt6-qpa-plugins; do
    [[ $depends == *"$needed"* ]] || fail "holidays does not depend on $needed: $depends"
done

# The Python package holds for the Python it was built for, and names what its module links.
python_version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
python_next=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % (sys.version_info[0], sys.version_info[1] + 1))')
python_depends=$(dpkg-deb -f "${debs[2]}" Depends)
for needed in "python3 (>= $python_version~)" "python3 (<< $python_next)" libicu72 libical3 libstdc++6; do
    [[ $python_depends == *"$needed"* ]] || fail "python3-holidaycal does not depend on $needed: $python_depends"
done
[[ $(dpkg-deb -f "${debs[2]}" Recommends) == *python3-numpy* ]] || fail "python3-holidaycal does not recommend python3-numpy"

# The libraries linked into the programs are on record, each with the version built against.
static=$(dpkg-deb -f "${debs[0]}" Static-Built-Using)
[[ $static == *"libical3 (= "* ]] || fail "holidays records no statically linked libical: $static"
[[ $(dpkg-deb -f "${debs[0]}" Built-Using) == *"libical3 (= "* ]] || fail "holidays has no Built-Using for libical"

# Where the package puts things, read from its own file list ("./<prefix>/bin/holidaycal").
program=$(grep '/bin/holidaycal$' "$work/holidays.files")
prefix=$work/unpacked/${program%/bin/holidaycal}
bin=$prefix/bin
[[ $("$bin/holidaycal" --version) == "holidaycal $version" ]] || fail "holidaycal --version"
# The window's modules, which it loads when it first prints or saves, find what they link.
for module in "$prefix"/lib/*/holidays/libholidays_*.so; do
    ! ldd "$module" | grep -q 'not found' || fail "$module links a library that is not there"
done
[[ $("$bin/holidays" --version) == "holidays $version" ]] || fail "holidays --version"
"$bin/holidays" --help | grep -q -- "--version" || fail "holidays --help"
LANG=C "$bin/holidaycal" 2026 -c dk --format csv | grep -qx $'2026-12-25,DK,,Juledag,Christmas Day,public,,,christmas-day\r' \
    || fail "holidaycal lists no Christmas"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/holidays" 2>&1) || status=$?
[[ $status == 1 && $message == "holidays: no display"* && $(wc -l <<< "$message") == 1 ]] \
    || fail "without a display: status $status, \"$message\""
entry=$prefix/share/applications/org.holidaycal.Holidays.desktop
installed=${program#.}
installed=${installed%holidaycal}holidays # the window's path once installed
grep -qx "Exec=$installed" "$entry" || fail "the desktop entry does not start $installed"
desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.holidaycal.Holidays.metainfo.xml" \
    || fail "the metainfo's newest release is not $version"

# The README's library examples, as printed, against the CMake package of the unpacked tree.
build_example() { # <heading> <folder> <line the output must hold>
    mkdir "$work/$2"
    awk -v heading="$1" '$0 == heading { inside = 1 } inside && /^```cpp/ { code = 1; next }
         code && /^```/ { exit } code { print }' "$source_dir/README.md" > "$work/$2/main.cpp"
    [[ -s $work/$2/main.cpp ]] || fail "no example under $1 in the README"
    cat > "$work/$2/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(ReadmeExample LANGUAGES CXX)
find_package(holidaycal 3 CONFIG REQUIRED)
add_executable(example main.cpp)
target_link_libraries(example PRIVATE holidaycal::holidaycal)
CMAKE
    cmake -S "$work/$2" -B "$work/$2/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Release > "$work/$2.log" || { cat "$work/$2.log"; fail "configure $2"; }
    cmake --build "$work/$2/build" > "$work/$2.log" || { cat "$work/$2.log"; fail "the README example under $1 does not build"; }
    LANG=en_US.UTF-8 "$work/$2/build/example" > "$work/$2.out" || fail "the README example under $1 fails"
    grep -qx "$3" "$work/$2.out" || { cat "$work/$2.out"; fail "unexpected output of the example under $1"; }
}
build_example "### The library" library "5 in May, on 17 May: Kristi Himmelfart"
build_example "### Working days" workdays "252"
# The Python package from the unpacked tree, as Debian's python3 finds it once installed.
site=$(realpath "$prefix/lib/python3/dist-packages")
[[ $(cd "$work" && PYTHONPATH=$site /usr/bin/python3 -c 'import holidaycal
print(holidaycal.__file__)
print(holidaycal.country_holidays("DK", years=2026)["2026-12-25"])') == "$site/holidaycal/__init__.py"$'\n'"Juledag" ]] \
    || fail "the Python package does not import from $site"
(cd "$work" && PYTHONPATH=$site /usr/bin/python3 - "$source_dir/README.md") <<'PYTHON' || fail "the README's Python examples"
import doctest, sys
text = open(sys.argv[1], encoding="utf-8").read()
section = text[text.index("### Python\n"):text.index("## Developing\n")]
blocks = [b.split("```", 1)[0] for b in section.split("```python\n")[1:]]
test = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, "README", sys.argv[1], 0)
runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
runner.run(test)
sys.exit(1 if runner.failures or not blocks else 0)
PYTHON
echo "packages of $version: lintian clean, files as listed, programs, the Python package and the README examples work"
