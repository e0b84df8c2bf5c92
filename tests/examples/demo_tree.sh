# SPDX-License-Identifier: MIT
# Makes the demo tree the example sessions and the find comparison run on:
# demo_tree ROOT makes ROOT/demo with files of known sizes and stamps.
demo_tree() {
    root=$1
    rm -rf "$root"
    mkdir -p "$root/demo/src/old" "$root/demo/docs"
    printf 'buy milk\n' > "$root/demo/notes.txt"
    printf '# demo\nA small tree.\n' > "$root/demo/README.md"
    printf 'secret\n' > "$root/demo/.hidden"
    printf 'int main() { return 0; }\n' > "$root/demo/src/main.c"
    printf 'int twice(int x) { return 2 * x; }\n' > "$root/demo/src/util.c"
    printf 'int twice(int x);\n' > "$root/demo/src/util.h"
    printf '/* the first try */\n' > "$root/demo/src/old/legacy.c"
    printf 'Guide\n' > "$root/demo/docs/guide.TXT"
    ln -s src "$root/demo/code"
    # Stamps in UTC, whatever the local zone; directories last, as making
    # files in them moves their own stamps.
    TZ=UTC touch -d '2024-01-15 08:00:00' "$root/demo/src/old/legacy.c"
    TZ=UTC touch -d '2024-02-29 23:59:58' "$root/demo/notes.txt"
    TZ=UTC touch -d '2024-03-01 09:30:00' "$root/demo/README.md" "$root/demo/.hidden"
    TZ=UTC touch -d '2024-03-02 14:05:10' "$root/demo/src/main.c" "$root/demo/src/util.h"
    TZ=UTC touch -d '2024-03-03 18:45:20' "$root/demo/src/util.c" "$root/demo/docs/guide.TXT"
    TZ=UTC touch -d '2024-03-04 12:00:00' "$root/demo/src/old" "$root/demo/src" "$root/demo/docs" \
        "$root/demo"
    TZ=UTC touch -h -d '2024-03-04 12:00:00' "$root/demo/code"
}
