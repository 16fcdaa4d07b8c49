#pragma once

#include <functional>

// The fleet runner of the per-vehicle reports: computes the vehicles of a run on a small pool of
// worker threads while the calling (GUI) thread stays free to take the finished vehicles in, count
// progress and keep the window painted. Each vehicle's work writes only its own result slot, so
// taking the results in by vehicle position gives exactly what one thread computing the vehicles
// in order gives. A cancel stops the scheduling of new vehicles; the running ones finish.
namespace UruchamiaczFloty {

struct TParametry
{
    int Liczba = 0; // vehicles 0..Liczba-1
    // 0: the machine's ideal thread count; 1: every vehicle on the calling thread, in order
    int Watki = 0;
    // Worker thread: computes vehicle i into its own slot (no window, no server, no file write).
    std::function<void(int i)> Praca;
    // Calling thread: takes the finished vehicle's result in.
    std::function<void(int i)> Wstaw;
    // Calling thread, at most every OdstepMs and once at the end: finished vehicles so far.
    std::function<void(int gotowe)> Postep;
    // Calling thread: true stops the scheduling of new vehicles.
    std::function<bool()> Przerwij;
    int OdstepMs = 200;
};

// The worker count for a run: the ideal thread count, at least 1, at most `limit` when above 0.
int LiczbaWatkow(int limit = 0);

// Runs the vehicles; returns how many were computed and taken in.
int Uruchom(const TParametry &p);

} // namespace UruchamiaczFloty
