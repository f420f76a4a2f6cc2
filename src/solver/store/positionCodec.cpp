/*
 * Turns a board into a packed key and back. The constructor fixes the layout from the starting
 * board, and encode and decode then walk changing_ in the same order, each moving its own valueAt
 * along. Floor takes no value, so where a value lies depends on the cells before it. The board is
 * held by reference and must outlive the codec.
 */
#include "solver/store/positionCodec.h"

#include "rules/cellKind.h"

namespace {

bool canChange(int value) { return isPiece(value) || value == Hole || value == Floor; }

// Only sets bits, so the field must still be zero and the value must fit in `width` bits, or it
// spoils its neighbours.
void put(uint64_t* key, int at, int width, uint64_t value)
{
    key[at / 64] |= value << (at % 64);
    // The rest of a field that runs on into the next word.
    if (at % 64 + width > 64) key[at / 64 + 1] |= value >> (64 - at % 64);
}

int get(const uint64_t* key, int at, int width)
{
    uint64_t value = key[at / 64] >> (at % 64);
    // A three-bit field at bit 62 has two bits here and its third at bit 0 of the next word, moved
    // up by 2.
    if (at % 64 + width > 64) value |= key[at / 64 + 1] << (64 - at % 64);
    return static_cast<int>(value & ((uint64_t{1} << width) - 1));
}

constexpr int valueBits = 3;

}  // namespace

PositionCodec::PositionCodec(const Board& board) : board_(board)
{
    int filled = 0;
    for (size_t cell = 0; cell < board.cells.size(); ++cell)
        if (canChange(board.cells[cell])) {
            changing_.push_back(static_cast<int>(cell));
            filled += board.cells[cell] != Floor;
        }
    while ((size_t{1} << playerBits_) < 2 * board.cells.size() + 1) ++playerBits_;
    // On a board of 140 cells, 96 of them changing and 12 of those not floor, this is 9 + 96 + 36
    // = 141 bits, so three words.
    const int bits = playerBits_ + static_cast<int>(changing_.size()) + filled * valueBits;
    words_ = (bits + 63) / 64;
}

void PositionCodec::encode(const std::vector<int>& cells, int playerIndex,
                           std::vector<uint64_t>& key) const
{
    key.assign(words_, 0);
    put(key.data(), 0, playerBits_, static_cast<uint64_t>(playerIndex));
    int valueAt = playerBits_ + static_cast<int>(changing_.size());
    for (size_t slot = 0; slot < changing_.size(); ++slot) {
        const int value = cells[changing_[slot]];
        if (value == Floor) continue;
        put(key.data(), playerBits_ + static_cast<int>(slot), 1, 1);
        put(key.data(), valueAt, valueBits, static_cast<uint64_t>(value));
        valueAt += valueBits;
    }
}

void PositionCodec::decode(const uint64_t* key, std::vector<int>& cells) const
{
    // Cells outside changing_ are not in the key and get their values from here.
    cells = board_.cells;
    int valueAt = playerBits_ + static_cast<int>(changing_.size());
    for (size_t slot = 0; slot < changing_.size(); ++slot) {
        int& cell = cells[changing_[slot]];
        if (get(key, playerBits_ + static_cast<int>(slot), 1) == 0) {
            cell = Floor;
            continue;
        }
        cell = get(key, valueAt, valueBits);
        valueAt += valueBits;
    }
}
