// The seat and first-dealer draw that begins every game (SCENE_SEAT_DRAW).
#pragma once
#include <cstdint>

// The opponents the player chose (opponent numbers), for seats 1-3 until
// the seat draw places them.
void ChooseOpponents(const int32_t opponents[3]);
void SeatDrawEntry();
void SeatDrawStep();
// Seats, scores and winds from the draw; tells the players their seats.
void AssignSeats();
