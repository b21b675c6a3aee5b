#!/usr/bin/env bash
# Every file is opened, read, made, appended to, renamed or removed through
# the platform's walk (platform/PlainFile.h: openPlainFile, readPlainFile,
# writePlainFile, removeName, renameName, makeFolders, ...) or in a folder
# it holds open (openat on a descriptor). An open by path anywhere else
# follows a link another user swapped in at the name or on the way to it.
# Allowed beside the walk's own implementation: what the system itself
# serves by path and no other user can place (/proc, /sys, a device), and a
# library handed the name of a file the walk already holds (heldFileName).
set -u
src=${1:?source folder}
cd "$src" || exit 2

# The opens by path: streams on a file, the C and system calls on a name,
# the standard library's and Qt's file operations, a library opening a
# file by its name.
opens='\bstd::(i|o)?fstream\b'
opens+='|(^|[^[:alnum:]_>.])::(open|creat|rename|unlink|rmdir|mkdir|link|symlink|truncate|chmod|chown|lchown)[[:space:]]*\('
opens+='|(^|[^[:alnum:]_>.:])(std::)?f(re)?open[[:space:]]*\(|openat2?[[:space:]]*\([[:space:]]*AT_FDCWD'
opens+='|\b(fs|filesystem)::(remove|remove_all|rename|copy|copy_file|copy_symlink|create_directory|create_directories'
opens+='|create_symlink|create_directory_symlink|create_hard_link|resize_file|permissions)[[:space:]]*\('
opens+='|\bQFile[[:space:]]+[[:alnum:]_]+[[:space:]]*[({]|\bQFile[[:space:]]*\(|\bQSaveFile\b'
opens+='|\bQFile::(copy|remove|rename|link|resize|setPermissions)[[:space:]]*\('
opens+='|\bQDir\b.*\.(remove|rmdir|mkdir|mkpath|rmpath|rename|removeRecursively)[[:space:]]*\('
opens+='|setOutputFileName[[:space:]]*\(|setZipName[[:space:]]*\(|\bzip_open[[:space:]]*\('
# curl reading a file by its name (a null name only unsets one).
opens+='|CURLOPT_(CAINFO|CAPATH|CRLFILE|ISSUERCERT|SSLCERT|SSLKEY|COOKIEFILE|COOKIEJAR)[[:space:]]*,[[:space:]]*[^n[:space:]]'

# file:what it may open by path, and why.
allowed=(
  'config/ZipFile.cpp:heldPath('                        # the archive or its folder, held
  'platform/FileLock.cpp:"/proc/'                      # the system's own records
  'platform/dbf/WorkArea.cpp:"/proc/locks"'            # the system's own records
  'platform/ProgramLauncher.cpp:std::ifstream in(process / "environ"' # /proc/<process>/environ
  'platform/ProgramLauncher.cpp:std::ifstream in(it->path() / "stat")' # /proc/<process>/stat
  'platform/SerialPorts.cpp:sysTtyRoot'                # /sys/class/tty
  'platform/ComPort.cpp:::open(device.c_str()'         # a serial device
  'transfer/FtpClient.cpp:::open(source.c_str()'       # /dev/null, uploaded to empty a part
  'transfer/Communication.cpp:std::ifstream in(file);' # firstLine: read of /proc files only
  'transfer/Communication.cpp:std::ifstream in("/proc/stat")'
)

hits=$(grep -rnE --include='*.cpp' --include='*.h' "$opens" . | sed 's|^\./||' |
  grep -v '^platform/PlainFile\.cpp:' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*(//|#include)' |
  grep -v 'heldFileName(')
for a in "${allowed[@]}"; do
  file=${a%%:*} what=${a#*:}
  hits=$(printf '%s\n' "$hits" | grep -vF -- "$file:" ; printf '%s\n' "$hits" | grep -F -- "$file:" | grep -vF -- "$what")
  hits=$(printf '%s\n' "$hits" | sed '/^$/d' | sort -t: -k1,1 -k2,2n)
done
if [[ -n $hits ]]; then
  echo "Opened by path beside the platform's walk (use platform/PlainFile.h):"
  echo "$hits"
  exit 1
fi
exit 0
