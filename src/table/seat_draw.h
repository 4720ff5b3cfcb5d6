// The seat and first-dealer draw that begins every game (scene 3).
#pragma once
#include <cstdint>

void SeatDrawEntry();
void SeatDrawStep();
// Seats, scores and winds from the draw; tells the players their seats.
void AssignSeats();
