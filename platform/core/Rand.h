#pragma once
// The C runtime's 15-bit linear congruential generator (seed * 214013 + 2531011), which the
// program's arithmetic assumes in place of rand()/srand(). Each thread starts with seed 1.

constexpr int MS_RAND_MAX = 32767;

// Next value in 0..MS_RAND_MAX.
int MsRand();

// Restarts the calling thread's sequence from `seed`.
void MsSrand(unsigned seed);
