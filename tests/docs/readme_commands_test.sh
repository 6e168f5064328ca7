# The README's commands can be pasted as they stand from the source folder: every
# program of the build named at the start of a `code span` carries its build/ prefix,
# and every build/ path it names is something the build makes.
# Usage: readme_commands_test.sh README BUILD_DIR
set -u
readme=${1:?usage: readme_commands_test.sh README BUILD_DIR}
build=${2:?usage: readme_commands_test.sh README BUILD_DIR}
status=0
programs='quilmar|quilmar-dict|quilmar-lsp|quilmar-messages|swapsetup|swap'
# Code spans that begin with a bare program name and go on with an argument.
bare=$(grep -oE '`('"$programs"')( [^`]*)`' "$readme" | sort -u)
if [ -n "$bare" ]; then
  echo "commands without build/ in $readme:"
  echo "$bare"
  status=1
fi
for path in $(grep -oE '`build/[A-Za-z0-9._-]+' "$readme" | sed 's/^`//' | sort -u); do
  case "$path" in
    build/QUILMAR.CFG) continue ;;  # written by the program's first run
  esac
  [ -e "$build/${path#build/}" ] || { echo "$readme names $path, which the build does not make"; status=1; }
done
exit $status
