# What the project's scripts share about the project itself. Sourced.

# The project's folder.
PROJECT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The version, as CMakeLists.txt's project() states it.
PROJECT_VERSION=$(sed -n '/^ *VERSION /{s/^ *VERSION \([0-9.]*\).*/\1/p;q}' "$PROJECT_ROOT/CMakeLists.txt")

# The cache outside the work tree that keeps what is slow to make (the Debian
# roots, the Windows libraries): $VENDRASIL_CACHE, or vendrasil in the user's
# cache folder.
VENDRASIL_CACHE=${VENDRASIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vendrasil}
