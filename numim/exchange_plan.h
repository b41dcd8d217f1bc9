#pragma once

// How many neighbouring pairs of the order list the play button exchanges on an
// n × n board. The exchanges move the listed tiles along one cycle; a cycle of odd
// length is an even permutation, which a board with its empty cell in the last
// corner can always be solved from. N − 3 exchanges give that on 3×3 and 5×5; on
// 4×4 and 6×6 one exchange fewer does, and still moves all but two tiles.
int exchangeCount(int n);
