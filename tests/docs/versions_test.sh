# Every program answers --version with the one version of platform/program_version.h, and
# every man page's title line carries the same version.
# Usage: versions_test.sh SOURCE_DIR BUILD_DIR
set -u
source=${1:?usage: versions_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: versions_test.sh SOURCE_DIR BUILD_DIR}
version=$(sed -n 's/.*QUILMAR_VERSION = "\([0-9.]*\)".*/\1/p' "$source/platform/program_version.h")
[ -n "$version" ] || { echo "no version in platform/program_version.h"; exit 1; }
status=0
for program in quilmar quilmar-dict quilmar-lsp quilmar-messages quilmar-import-freedict swapsetup swap; do
  said=$("$build/$program" --version </dev/null 2>&1)
  [ "$said" = "$program $version" ] || { echo "$program --version says '$said', not '$program $version'"; status=1; }
done
for page in "$source"/man/*.1; do
  grep -q "^\.TH .*\"Quilmar $version\"" "$page" || { echo "$page does not carry Quilmar $version"; status=1; }
done
exit $status
