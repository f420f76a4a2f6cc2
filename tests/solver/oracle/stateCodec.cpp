/*
 * Gives each cell that can change a slot in the packed key, then writes whole boards into such
 * keys and reads them back over the level's fixed cells.
 */
#include "oracle/stateCodec.h"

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
    // Rounds up to whole words of 21 slots: 15 changing cells and the player's 6 fill one word, 16
    // need two.
    words_ = (slotCount + playerSlots + 20) / 21;
}

std::vector<uint64_t> StateCodec::encode(int playerIndex) const
{
    std::vector<uint64_t> key;
    encode(board_.cells, playerIndex, key);
    return key;
}

void StateCodec::encode(const std::vector<int>& cells, int playerIndex,
                        std::vector<uint64_t>& key) const
{
    // Zeroed first, so unused bits match and equal positions give equal keys.
    key.assign(words_, 0);
    setPlayer(key.data(), playerIndex);
    for (int cell : changing_) setCell(key.data(), cell, cells[cell]);
}

void StateCodec::decode(const uint64_t* key, std::vector<int>& cells) const
{
    cells = board_.cells;
    for (int slot = 0; slot < static_cast<int>(changing_.size()); ++slot)
        cells[changing_[slot]] = static_cast<int>((key[wordOf(slot)] >> shiftOf(slot)) & 7);
}
