/*
 * Packs a position into 64-bit words, three bits for each cell that can change, and unpacks the
 * cells again.
 */
#include "solver/stateCodec.h"

#include "rules/cellKind.h"

namespace {

bool canChange(int value) { return isPiece(value) || value == Hole || value == Floor; }

}  // namespace

StateCodec::StateCodec(const Board& board) : board_(board), slots_(board.cells.size(), -1)
{
    int slotCount = 0;
    for (size_t i = 0; i < board.cells.size(); ++i)
        if (canChange(board.cells[i])) {
            slots_[i] = slotCount++;
            changing_.push_back(static_cast<int>(i));
        }
    // Rounds up to whole words of 21 slots: 21 slots in all take one word, 22 take two.
    words_ = (slotCount + playerSlots + 20) / 21;
}

std::vector<uint64_t> StateCodec::encode(int playerIndex) const
{
    std::vector<uint64_t> key(words_, 0);
    setPlayer(key.data(), playerIndex);
    for (size_t i = 0; i < board_.cells.size(); ++i)
        if (slots_[i] >= 0) setCell(key.data(), static_cast<int>(i), board_.cells[i]);
    return key;
}

void StateCodec::decode(const uint64_t* key, std::vector<int>& cells) const
{
    // Cells without a slot are not in the key, so their values come from the board.
    cells = board_.cells;
    for (int slot = 0; slot < static_cast<int>(changing_.size()); ++slot)
        cells[changing_[slot]] = static_cast<int>((key[wordOf(slot)] >> shiftOf(slot)) & 7);
}
