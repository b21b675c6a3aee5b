#!/usr/bin/env bash
# Settings values and language texts are read through config/Settings.h and
# config/LanguageText.h, so that every caller gets the same defaults. Outside
# config/ (and the update installer, a program of its own) no line reads a
# program settings object through its own null check, as a file-local getter
# does, nor reads MEROVANT.INI straight off pub().oLensIni; and no file has a
# getter or reader class of its own that hands the object on to such reads.
set -u
src=${1:?source folder}
cd "$src" || exit 2
obj='pub\(\)\.o[A-Za-z]*Ini(\.get\(\))?'
read_call='(GetString|getLogical|getArray)\('
files() { grep -rnE "$1" --include='*.cpp' --include='*.h' . | grep -vE '^\./(config|updater)/'; }
hits=$(
  # pub().oXIni ? pub().oXIni->GetString(...) : ..., and the && form
  files "$obj *(\?|&&) *(platform::allTrim\()?$obj->$read_call"
  # pub().oLensIni->GetString(...)
  files "pub\(\)\.oLensIni(\.get\(\))?->$read_call"
  # pub().oLang ? pub().oLang->getText(...) : ...
  files 'pub\(\)\.oLang *\? *(orv::)?pub\(\)\.oLang->getText\('
  # ini() { return pub().oXIni; } and Reader ini() { return Reader(pub().oXIni.get()); }
  files "(^|[^:[:alnum:]_])[[:alnum:]_]+\(\) *(const *)?\{ *return +([[:alnum:]_:]+\()?(orv::)?$obj\)? *; *\}"
  # a reader class that keeps the settings object it is made with
  files "\((const +)?((config::)?TIniFile *\*|(const +)?std::shared_ptr<(const +)?(config::)?TIniFile> *&?) *([[:alnum:]_]+)\) *: *[[:alnum:]_]+\(\7\)"
  # const auto& ini = pub().oXIni; followed by return ini ? ini->GetString(...)
  grep -rnE -A1 "= *(orv::)?$obj;\$" --include='*.cpp' --include='*.h' . | grep -vE '^\./(config|updater)/' |
    grep -E "^\./[^ ]+-[0-9]+- *return (\w+) *(\?|&&) *\w+->$read_call" | sed -E 's/^(\.\/[^ ]+)-([0-9]+)-/\1:\2:/'
)
if [[ -n $hits ]]; then
  echo "Settings read around config::Settings or config::text (use config/Settings.h, config/LanguageText.h):"
  echo "$hits" | sed 's|^\./||' | sort -t: -k1,1 -k2,2n
  exit 1
fi
exit 0
