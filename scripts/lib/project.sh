# What the project's scripts share about the project itself. Sourced; one of
# the pieces in scripts/lib that the scripts of the release lab share.

# The project's folder.
PROJECT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The version, as CMakeLists.txt's project() states it.
PROJECT_VERSION=$(sed -n '/^ *VERSION /{s/^ *VERSION \([0-9.]*\).*/\1/p;q}' "$PROJECT_ROOT/CMakeLists.txt")
if [[ ! $PROJECT_VERSION =~ ^[0-9]+(\.[0-9]+)+$ ]]; then
    echo "project.sh: no version found on a line 'VERSION x.y.z' of CMakeLists.txt's project()" >&2
    return 1 2>/dev/null || exit 1
fi

# The file name of an edition, or of what travels in one, as
# packaging/editions.tsv writes them: edition_name WHAT [ARCH].
edition_name() {
    local name
    name=$(awk -F'\t' -v what="$1" '$1 == what { print $2 }' "$PROJECT_ROOT/packaging/editions.tsv")
    [ -n "$name" ] || { echo "packaging/editions.tsv names no edition '$1'" >&2; return 1; }
    name=${name//\{version\}/$PROJECT_VERSION}
    echo "${name//\{arch\}/${2:-}}"
}

# What every edition calls the technician's guide, and where a build keeps it.
GUIDE_NAME=$(edition_name guide)
guide_in_build() { echo "$1/guide-zh_CN.html"; }

# The cache outside the work tree that keeps what is slow to make (the Debian
# roots, the Windows libraries): $VENDRASIL_CACHE, or vendrasil in the user's
# cache folder.
VENDRASIL_CACHE=${VENDRASIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrasil}
