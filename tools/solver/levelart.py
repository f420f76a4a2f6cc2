#!/usr/bin/python3
"""Level design helper: draw a ZENK level as text, turn it into a map file,
and draw a map file back as text.

    levelart.py tomap ART MAPFILE   write the map file drawn in ART
    levelart.py show MAPFILE...     draw map files as text

The drawing has 10 lines of 14 characters:
    #  wall         .  floor        O  hole
    0 1 2 3  a piece of that kind    @  floor where the player starts
"""
import sys

SYMBOLS = {'#': 6, '.': 7, 'O': 5, '0': 0, '1': 1, '2': 2, '3': 3, '@': 7}
PICTURE = {6: '#', 7: '.', 5: 'O', 0: '0', 1: '1', 2: '2', 3: '3', 4: 'P'}
COLS, ROWS = 14, 10


def to_map(art_path, map_path):
    with open(art_path) as f:
        lines = [line.rstrip('\n') for line in f if line.strip()]
    if len(lines) != ROWS or any(len(line) != COLS for line in lines):
        sys.exit(f'{art_path}: the drawing must be {ROWS} lines of {COLS} characters')
    rows = []
    for line in lines:
        unknown = set(line) - set(SYMBOLS)
        if unknown:
            sys.exit(f'{art_path}: unknown symbols {"".join(sorted(unknown))}')
        rows.append(' '.join(str(SYMBOLS[c]) for c in line))
        at = line.find('@')
        if at >= 0:
            print(f'start: column {at}, row {len(rows) - 1}')
    with open(map_path, 'w') as f:
        f.write(f'{COLS} {ROWS}\n' + '\n'.join(rows) + '\n')


def show(map_path):
    with open(map_path) as f:
        numbers = [int(word) for word in f.read().split()]
    size_x, size_y, cells = numbers[0], numbers[1], numbers[2:]
    print(map_path)
    for row in range(size_y):
        print(''.join(PICTURE.get(v, '?') for v in cells[row * size_x:(row + 1) * size_x]))


def main(args):
    if len(args) == 3 and args[0] == 'tomap':
        to_map(args[1], args[2])
    elif len(args) >= 2 and args[0] == 'show':
        for path in args[1:]:
            show(path)
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
